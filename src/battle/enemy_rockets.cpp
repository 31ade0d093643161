#include "battle/enemy_rockets.h"

#include <cstdlib>

#include "base/random.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munition_arrays.h"
#include "battle/munitions.h"
#include "battle/rules.h"

namespace {

// An aircraft is in view, and may fire, between these rows.
constexpr int32_t top_firing_row = 0;
constexpr int32_t bottom_firing_row = 470;

// A rocket whose centre leaves this area is out of play. It reaches far above the screen, so that
// rockets fired by aircraft still on their way down fall into view later.
constexpr int32_t area_left = 0;
constexpr int32_t area_right = 640;
constexpr int32_t area_top = -500;
constexpr int32_t area_bottom = 480;

bool out_of_view(const Enemy& enemy) {
  return enemy.return_y() < top_firing_row || enemy.return_y() > bottom_firing_row;
}

}  // namespace

void set_enemy_rockets(Rocket* rockets, BITMAP* picture, int count) {
  arm_rockets(rockets, picture, count);
}

void check_enemy_rocket(Rocket* rockets, Enemy* enemies, int period, int* step_counter,
                        int* shooter, int enemy_count, int rocket_count, int retries) {
  if (*step_counter % period == 0) {
    const Enemy& from = enemies[*shooter];
    launch_next(rockets, rocket_count, [&](Rocket& rocket) {
      rocket.set_rocket_position(from.return_x() + rocket_launch_dx, from.return_y());
    });
  } else {
    // The wreck of a destroyed enemy still in view may fire; if every draw falls out of view,
    // the last one stands.
    *shooter = game_rand() % enemy_count;
    for (int i = 0; i < retries && out_of_view(enemies[*shooter]); ++i) {
      *shooter = game_rand() % enemy_count;
    }
  }
  ++*step_counter;
}

void move_enemy_rocket(Rocket* rockets, const Fighter* fighter, int count) {
  for_each_launched(rockets, count, [=](Rocket& rocket) { rocket.enemy_move(fighter); });
}

void destroy_enemy_rocket(Rocket* rockets, int count) {
  for_each_launched(rockets, count, [](Rocket& rocket) {
    const int column = rocket.return_x_center();
    const int row = rocket.return_y_center();
    if (column < area_left || column > area_right || row > area_bottom || row < area_top) {
      rocket.set_rocket_position(lost_enemy_rocket_place.x, lost_enemy_rocket_place.y);
    }
  });
}

void rocket_hit(Rocket* rockets, Fighter* fighter, int count) {
  for_each_launched(rockets, count, [=](Rocket& rocket) {
    if (!rocket.return_hit() && centres_within(rocket, *fighter, strike_reach)) {
      fighter->modify_health(-enemy_rocket_damage);
      rocket.set_hit(true);
    }
  });
}
