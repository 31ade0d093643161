#pragma once

#include <cstdint>

#include "profiles/player.h"

// Flies mission 2, "ISLES", from its set-up to its end and the medal screen. A completed flight
// may raise the player's mission 2 score. `stop_pointer` is the address of `stop`.
void start_level_2(Player& player, int32_t* stop_pointer);
