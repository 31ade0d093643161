#pragma once

#include "profiles/player.h"

// The screens that work on the current player, drawn in the menu panel.

// Lets the player choose profile 1, 2 or 3 and loads it into `current`.
void select_player(Player& current);
// Name entry: capital letters A-Z, at most 13.
void set_name(Player& current);
// Asks Y/N and resets the profile to "---" with no scores.
void delete_current_player(Player& current);
// Shows the two mission scores and the difficulty.
void stats(Player& current);
