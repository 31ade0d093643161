#pragma once

#include "base/settings.h"

// Reads the settings file and sets the tick delay from its game speed. Returns what it read.
Settings apply_start_settings();

// Reads the settings and the preferences, starts the drawing library, opens the window or full
// screen (the window enlarged by `scale`, or by the preferences' scale when it is 0), and starts
// the pads and the sound. Ends the process with status -1 when no window can be opened.
void init(int scale = 0);

// Clears the keyboard buffer, stops the pads and the sound, closes the window and ends SDL.
void deinit();

// Everything after init(): builds the current player and the high-score table, runs the menu
// until ESC, then deinit(). Returns the exit status: 0, or 1 when a picture was missing.
int run_game();

// The game's main function: reads the command line, then plays (init() and run_game()), plays a
// replay, or shows the help or the version. Returns the exit status: 2 for a wrong command line.
int velmo_main(int argc, char** argv);
