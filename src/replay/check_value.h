#pragma once

#include <cstdint>

#include "missions/battle_tick.h"
#include "replay/replay_file.h"

// How often a replay holds a check value of the game, in ticks.
constexpr uint32_t check_every = 100;

// The state of the game after tick `tick`: the points, the fighter, and a hash of the state of
// every object of the battle (places, energies, launches, strikes, explosions).
Check_value check_value(const Battle& battle, uint32_t tick);

// What differs between a check value and the one recorded, in words ("" when nothing does).
std::string check_difference(const Check_value& now, const Check_value& recorded);
