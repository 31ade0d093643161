#pragma once

#include <cstdint>

#include "battle/enemy.h"

// What both missions do alike while they set up, from their own tables.

// The player's supply of rockets, bullets and sonic blasts for one difficulty.
struct Munition_supply {
  int32_t rockets;
  int32_t bullets;
  int32_t blasts;
};

// Sets the lengths of the player's munition arrays, and the counts the status line shows, from
// the row of `supplies` (difficulties 1, 2, 3) for the difficulty being played.
void set_munition_supply(const Munition_supply (&supplies)[3]);

// Where enemies first..first + count - 1 of a group wait above the screen at the start: each
// draws its row, then its column, at random within these ranges.
struct Enemy_scatter {
  int group;
  int first;
  int count;
  int32_t lowest_x;
  int32_t x_values;
  int32_t lowest_y;
  int32_t y_values;
};

// Places the enemies of each scatter in order; `groups[scatter.group]` is the group's array.
void scatter_enemies(Enemy* const* groups, const Enemy_scatter* scatters, int count);

// The global `buf`, where the mission composes its frames, from the step of the set-up that takes
// it to the end of the mission: the screen itself. Composed anywhere else, a frame would only be
// copied onto the screen whole, pixel for pixel.
class Frame_target {
 public:
  Frame_target() = default;
  ~Frame_target();
  Frame_target(const Frame_target&) = delete;
  Frame_target& operator=(const Frame_target&) = delete;
  // Returns whether there is a screen to draw on.
  bool take();
};

// Ticks between two launches of a firing group: 12, 6 or 4 by difficulty.
int32_t enemy_fire_period();
