#pragma once

// SDL's events, all taken on the game's one thread: the keys into key[] and readkey(), the window's
// focus and close button, pads plugged in or out. The seam pumps them once per polling pass of a
// screen and once per mission tick; nothing happens while SDL has not started.
void pump_events();
