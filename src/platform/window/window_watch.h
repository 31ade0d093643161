#pragma once

#include <SDL.h>

// Another program can destroy the game's window outright (not close it, which asks the game):
// X then refuses every later request on it, and by default such an error ends the program at
// once, the flight's results unsaved. And the X server itself can go away (the desktop ended, the
// server crashed), which Xlib by default answers by ending the program too. Watched here, the
// window's loss, and its display's, end the game as its close button does.

// Watches `window` and its connection to the X server (nothing where it is not an X11 window).
void watch_window(SDL_Window* window);

// The game is about to destroy the window itself, and has destroyed it: errors of destroying a
// window that is gone already stay quiet.
void stop_watching_window();
void window_destroyed();

// A desktop's own event, for a sign that the window has been destroyed.
void window_system_event(const SDL_SysWMmsg& message);

// Whether the window has been destroyed from outside, or its display lost. Any thread may ask.
bool window_gone();

// Whether the connection to the window's X server is broken. Nothing may ask anything of the
// display from then on, SDL's end included: Xlib keeps the requests on a broken connection until
// its buffer is full, and then crashes, and SDL's end would find SDL's other connection broken,
// which ends the program. Any thread may ask.
bool display_lost();
