#pragma once

#include <string>

// Whether `name` is one the game's name entry could have made: 1 to 13 capital letters A-Z.
bool valid_player_name(const std::string& name);
