/*
 * Turns the difficulty being played and a mission's tables into global munition counts, enemy
 * positions and a firing interval, and keeps the global `buf` on the screen from take() until the
 * Frame_target is destroyed.
 */
#include "missions/mission_setup.h"

#include <allegro.h>

#include <cstdlib>

#include "base/game_state.h"
#include "base/random.h"

void set_munition_supply(const Munition_supply (&supplies)[3]) {
  const Munition_supply& supply = supplies[played_difficulty() - 1];
  pa_rockets_number = pa_rockets_show = supply.rockets;
  pa_bullets_number = pa_bullets_show = supply.bullets;
  pa_blasts_number = pa_blasts_show = supply.blasts;
}

void scatter_enemies(Enemy* const* groups, const Enemy_scatter* scatters, int count) {
  for (int s = 0; s < count; ++s) {
    const Enemy_scatter& scatter = scatters[s];
    for (int i = scatter.first; i < scatter.first + scatter.count; ++i) {
      // The row is drawn before the column: the layout of a flight depends on this order.
      const int32_t y = scatter.lowest_y + game_rand() % scatter.y_values;
      // The remainder needs x_values above 0: with lowest_x 50 and x_values 100, a non-negative
      // draw gives 50 to 149.
      const int32_t x = scatter.lowest_x + game_rand() % scatter.x_values;
      groups[scatter.group][i].set_position(x, y);
    }
  }
}

int32_t enemy_fire_period() {
  return 12 / played_difficulty();
}

bool Frame_target::take() {
  buf = screen;
  return buf != nullptr;
}

Frame_target::~Frame_target() {
  buf = nullptr;
}
