#pragma once

#include "profiles/player.h"

// Reads the profile in `file_name` (data/1.kro, 2.kro or 3.kro) and sets the global difficulty
// from it. Does not set `slot`: the caller does.
Player load_player(const char* file_name);

// Writes `player` and the global difficulty to the profile file of `player.slot`.
void save_player(Player& player);
