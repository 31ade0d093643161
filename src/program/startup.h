#pragma once

#include "base/settings.h"

// Reads the settings file and sets the tick delay from its game speed. Returns what it read.
Settings apply_start_settings();

// Reads the settings and the preferences, opens the screen in a window or full screen (the
// window enlarged by `scale`, or by the preferences' scale when it is 0), installs the keyboard
// and timer, and starts the sound. Ends the process with status -1 when no screen can be opened.
void init(int scale = 0);

// Clears the keyboard buffer, stops the sound and gives the library back its screen; the library
// shuts itself down when the process exits.
void deinit();

// Everything after init(): builds the current player and the high-score table, runs the menu
// until ESC, then deinit(). Returns the exit status: 0, or 1 when a picture was missing.
int run_game();

// The game's main function: reads the command line, then plays (init() and run_game()), plays a
// replay, or shows the help or the version. Returns the exit status: 2 for a wrong command line.
int velmo_main(int argc, char** argv);
