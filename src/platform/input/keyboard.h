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
// character. A key let go of before the game has looked at key[] since it went down stays down
// until let_go_of_seen_taps() after the next look: a tap is seen once, however short it was.
void keyboard_event(const SDL_KeyboardEvent& event);

// The game has looked at key[] (a screen's polling pass, a mission tick's read of the keys): every
// key down now has been seen.
void keys_seen();

// Lets go of the keys tapped and let go of that a look has seen (keys_seen()). Called as the game
// is about to take the keys anew, before it sleeps or looks again.
void let_go_of_seen_taps();

// Lets go of every key in key[] (the window has lost the focus, and with it every key release).
void release_keyboard();

// Puts the Allegro key `allegro_key` down in key[] and feeds it to readkey(), as a key tapped:
// until let_go_of_pressed_keys(). How the pad presses the keys that the menu and its screens read.
// A key the keyboard holds as well stays held.
void press_key(int allegro_key);

// Lets go of the keys press_key() has put down, but for those the keyboard has put down since.
void let_go_of_pressed_keys();
