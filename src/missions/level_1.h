#pragma once

#include <cstdint>

#include "profiles/player.h"

// Flies mission 1, "THE BASE", from its set-up to its end. A completed flight may raise the
// player's mission 1 score. `stop_pointer` is the address of `stop`: 0 on entry and on return.
void start_level_1(Player& player, int32_t* stop_pointer);
