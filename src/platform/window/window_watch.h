#pragma once

#include <SDL.h>

// Another program can destroy the game's window outright (not close it, which asks the game):
// X then refuses every later request on it, and by default such an error ends the program at
// once, the flight's results unsaved. Watched here, the window's loss ends the game as its close
// button does.

// Watches `window` (nothing where it is not an X11 window).
void watch_window(SDL_Window* window);

// The game is about to destroy the window itself, and has destroyed it: errors of destroying a
// window that is gone already stay quiet.
void stop_watching_window();
void window_destroyed();

// A desktop's own event, for a sign that the window has been destroyed.
void window_system_event(const SDL_SysWMmsg& message);

// Whether the window has been destroyed from outside. Any thread may ask.
bool window_gone();
