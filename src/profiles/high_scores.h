#pragma once

#include "profiles/player.h"

// The five best players, best first, kept in data/high_scores.kro.

// Fills the five entries from the file.
void load_best(Player* best);
// Enters the current player's total where it qualifies and rewrites the file.
void update_best(Player* best, Player& current);
// The high-score screen, from which the table can be reset.
void show_high_scores(Player* best);
