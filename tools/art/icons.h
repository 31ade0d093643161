#pragma once

#include <string>

// The game's icon for the desktop's menu: the player's jet, pointing up, on nothing, at every size
// the desktop asks for (velmo-16.png, velmo-32.png, ... velmo-256.png).
constexpr int icon_sizes[] = {16, 32, 48, 64, 128, 256};

// Writes the icons into `folder`, which must exist. On a failed write, says which file on stderr
// and returns false.
bool write_icons(const std::string& folder);
