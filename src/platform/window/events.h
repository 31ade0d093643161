#pragma once

// SDL's events, all taken on the game's one thread: the keys into key[] and readkey(), the window's
// focus, its close button and what it shows, pads plugged in or out, a sound device gone. The
// seam pumps them once per polling pass of a screen and once per mission tick; nothing happens
// while SDL has not started.
void pump_events();

// Whether the window has lost the focus since the last call.
bool take_window_focus_loss();

// Whether the player has asked the window to close: its close button, or the desktop or an end
// signal (platform/end_signals.h) ending the game. Stays true.
bool window_close_requested();

// Forgets a loss of focus and a request to close of a window before this one.
void forget_window_events();
