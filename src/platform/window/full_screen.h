#pragma once

struct SDL_Window;

// Switching between the window and full screen while the game runs, as players expect of any
// game: ALT+ENTER or F11, on every screen and in a flight. The event pump takes the keys (they
// never reach key[] or readkey()) and asks for a switch; the switch itself is made in the seam's
// next rest, outside any tick's work, so that a flight never waits for it. The pointer is hidden
// while the window fills the display, whoever made it so (the game, or the window manager).

// The window to switch, as open_display opened it: in full screen or not, full screen made by
// the window manager or (on a bare X server) by a window covering the desktop, and the scale
// the window has when it is a window.
void manage_full_screen(SDL_Window* window, bool full_screen, bool by_window_manager,
                        int window_scale);
// The window is about to close.
void forget_full_screen();

// A switch key went down (the event pump). A second press before the switch is made takes the
// first back.
void ask_full_screen_switch();
// The window's size changed (the event pump): the pointer may have to hide or show.
void window_size_changed();

// Makes the switch asked for, and shows or hides the pointer, on the game's thread: in a rest,
// never inside a tick's work. Waits for nothing: while the presenting thread has the window, it
// is done at the next rest. Returns whether it switched.
bool make_asked_switch();

// Switches now; returns whether the window changed. For tests, and for make_asked_switch.
bool switch_full_screen();

// The window went to or from full screen by another hand than the game's (the browser's own keys
// and its Esc, a button of the page around the canvas): the game's state follows, so that its next
// switch goes the other way, and the choice is kept for the next start as a switch of its own is.
void full_screen_changed_outside(bool full_screen);

// Whether the game has put its window in full screen (at the start, or by a switch).
bool full_screen_now();

// The game keeps the choice for its next start, which means writing a file, and a write to disk
// can take tens of milliseconds: far longer than a flight's rest. So a switch is told through
// on_full_screen_switch only here, called by every pass of a screen (a flight's switches once
// it is over or paused) and once more before the window closes; at most once for any number of
// switches, with the state they left.
void tell_full_screen_switch();

// Called by tell_full_screen_switch with the new state (nullptr for nothing).
void on_full_screen_switch(void (*switched)(bool full_screen));
