#pragma once

#include <string>

#include "base/settings.h"

// Starting and ending what the game runs on: the drawing library, the window, the pads and the
// sound. The game (startup.h) and a replay watched in the window (replay_command.h) both go
// through here.

// Reads the settings file and sets the tick delay from its game speed. Returns what it read.
Settings apply_start_settings();

// Reads the settings and the preferences, starts the drawing library, opens the window or full
// screen (the window enlarged by `scale`, or by the preferences' scale when it is 0), and starts
// the pads and the sound. Ends the process with status -1 when no window can be opened.
void init(int scale = 0);

// Clears the keyboard buffer, stops the pads and the sound, closes the window and ends SDL.
void deinit();

// Tells the player something before the window is open: on stderr, and in a box when there is a
// desktop to show one on.
void tell_player_before_start(const std::string& text);
