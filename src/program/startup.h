#pragma once

// Everything after init(): builds the current player and the high-score table, runs the menu
// until ESC, then deinit(). Returns the exit status: 0, or 1 when a picture was missing.
int run_game();

// The game's main function: reads the command line, then plays (init() and run_game()), plays a
// replay, or shows the help or the version. Returns the exit status: 2 for a wrong command line.
int velmo_main(int argc, char** argv);
