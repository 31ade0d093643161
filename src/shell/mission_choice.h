#pragma once

#include <cstdint>

#include "profiles/player.h"

// The mission choice: mission 1 always, mission 2 once the player has completed mission 1.
// Returns after one mission has been flown, and recorded as a replay.
void start_game(Player& player, int32_t* stop_pointer);

// The same screen flying the missions it is given (the real ones, or a test's).
using Mission = void (*)(Player& player, int32_t* stop_pointer);
void choose_mission(Player& player, int32_t* stop_pointer, Mission level_1, Mission level_2);
