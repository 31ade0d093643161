#pragma once

#include <cstdint>

#include "profiles/player.h"

class Fighter;

// What a completed mission is worth.
struct Mission_score {
  int32_t enemies;           // 100 for every enemy destroyed
  int32_t difficulty_bonus;  // 1000, 2000 or 5000
  int32_t energy_bonus;      // 20 for every unit of energy left
  int32_t total;
};

Mission_score mission_score(int32_t enemies_destroyed, int32_t difficulty_level, int32_t energy);

// The score screen, called at the end of every tick. In the tick in which the fighter's progress
// reaches the end of the mission it shows this flight's score over the last frame, stores it as
// the player's score of mission `level` (0 or 1) when it beats the stored one, and waits for
// ENTER. Shown once per mission, even when a destroyed fighter's progress stays there.
void end_lev_stats(Player& player, Fighter* fighter, int level);
