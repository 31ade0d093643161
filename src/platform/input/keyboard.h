#pragma once

// The keyboard as the game has always read it: Allegro's key[] array, one entry per key, down or
// up, and readkey() for typed characters. SDL's key events write both, on the game's thread, in
// the event pump. Keys are where they are on the player's keyboard (SDL's scancodes), except that
// the letter keys follow the player's layout, so that the key labelled A types A and fires the
// rocket on any keyboard.

struct SDL_KeyboardEvent;

// The Allegro key (KEY_A, KEY_LEFT, …) of SDL scancode `scancode`; 0 for a key the game does not
// know.
int allegro_key_of_scancode(int scancode);

// A key went down or up: writes key[] and, for a key going down, feeds readkey() the key and its
// character.
void keyboard_event(const SDL_KeyboardEvent& event);

// Lets go of every key in key[] (the window has lost the focus, and with it every key release).
void release_keyboard();

// Puts the Allegro key `allegro_key` down in key[] and feeds it to readkey(), as a key tapped:
// until let_go_of_pressed_keys(). How the pad presses the keys that the menu and its screens read.
// A key the keyboard holds as well stays held.
void press_key(int allegro_key);

// Lets go of the keys press_key() has put down, but for those the keyboard has put down since.
void let_go_of_pressed_keys();
