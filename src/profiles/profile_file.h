#pragma once

#include <istream>

#include "profiles/player.h"

// A profile file is four lines: the name, the best total of mission 1, that of mission 2, and the
// difficulty (with no line break after it).

// The file of profile 1, 2 or 3; nullptr for any other slot.
const char* profile_file_name(int slot);

// Reads the profile in `file_name`. Sets the global difficulty from it when the file holds 1, 2
// or 3 there, and to 1 for any other number. Numbers it cannot read are 0 or repeat the score
// read before them. Does not set `slot`: the caller does.
Player load_player(const char* file_name);

// The same from the contents of a profile file.
Player read_player(std::istream& file);

// Writes `player` and the global difficulty to the profile file of `player.slot`. A failed write
// leaves the old file whole, and the game goes on.
void save_player(Player& player);
