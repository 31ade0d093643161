#pragma once

#include <vector>

struct BITMAP;

// The game's icon: the player's jet, pointing up, on nothing, in a square with a little room round
// it. The desktop's menu entry and the window show the same one.

// The jet `jet` (a masked picture) as an icon of `size` x `size` pixels of red, green, blue and
// coverage, row after row. Each pixel averages the jet's pixels that fall on it, so that small
// icons stay smooth and large ones keep the pixel art's blocks.
std::vector<unsigned char> icon_of(BITMAP* jet, int size);
