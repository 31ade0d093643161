#pragma once

#include "battle/munitions.h"

// What every munition array of the battle shares: how it is armed, launched and walked.

// Arms `count` rockets, the player's or an enemy pool's: in store, not struck, no position.
inline void arm_rockets(Rocket* rockets, BITMAP* picture, int count) {
  for (int i = 0; i < count; ++i) {
    rockets[i].set_phase(0);
    rockets[i].set_status(0);
    rockets[i].set_hit(false);
    rockets[i].set_explosion_phase(0);
    rockets[i].set_picture(picture);
  }
}

// Munitions leave their array tail first: the launched ones always form its tail, growing towards
// index 0, so the next to go sits just before the lowest launched index. Gives that index, or -1
// once the whole array has been launched.
template <typename Munition>
int next_to_launch(const Munition* munitions, int count) {
  for (int i = 0; i < count; ++i) {
    if (munitions[i].return_status() == 1) {
      return i - 1;
    }
  }
  return count - 1;
}

// Launches the next munition of an array, if any is left: `place` puts it where it starts, and
// from then on it counts as launched.
template <typename Munition, typename Place>
void launch_next(Munition* munitions, int count, Place place) {
  const int k = next_to_launch(munitions, count);
  if (k >= 0) {
    place(munitions[k]);
    munitions[k].set_status(1);
  }
}

// Calls `action` on every launched element of an array, in index order. Armed elements have no
// position yet: nothing moves, parks or tests them.
template <typename Munition, typename Action>
void for_each_launched(Munition* munitions, int count, Action action) {
  for (int i = 0; i < count; ++i) {
    if (munitions[i].return_status() == 1) {
      action(munitions[i]);
    }
  }
}
