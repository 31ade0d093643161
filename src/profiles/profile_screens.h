#pragma once

#include "profiles/player.h"

// The screens that work on the current player, drawn in the menu panel. None can be left
// without its answer: a profile, a name, Y or N, or ENTER.

// Lets the player choose profile 1, 2 or 3 and loads it into `current` (and the difficulty).
void select_player(Player& current);
// Name entry: capital letters A-Z, at most 13; SPACE deletes the last, ENTER accepts. Saves the
// profile.
void set_name(Player& current);
// Asks Y/N; Y resets the profile to "---" with no scores at difficulty 1 and saves it.
void delete_current_player(Player& current);
// Shows the two mission scores and the difficulty until ENTER.
void stats(Player& current);
