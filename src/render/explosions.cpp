#include "render/explosions.h"

#include <cstdint>

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "battle/rules.h"
#include "render/sprite.h"

namespace {

// Where a finished explosion leaves its object, far outside the screen.
constexpr Parking_place finished_enemy_place{-400, -400};
constexpr Parking_place finished_rocket_place{-200, -200};
constexpr Parking_place finished_fighter_place{1000, -1100};

// One step of an explosion: while the object's phase is at most `last_phase`, draw `picture` at
// the object and move the phase on. The steps of one frame run one after another, each seeing
// the phase the one before left, so a frame may draw several pictures over one another.
template <typename Exploding>
void step(Exploding& object, int32_t last_phase, BITMAP* picture, BITMAP* target) {
  if (object.return_explosion_phase() <= last_phase) {
    draw_at(target, picture, object.return_x(), object.return_y());
    object.set_explosion_phase(object.return_explosion_phase() + 1);
  }
}

template <typename Exploding>
void park_when_over(Exploding& object, int32_t last_phase, Parking_place place) {
  if (object.return_explosion_phase() > last_phase) {
    object.set_position(place.x, place.y);
  }
}

// The phase at which a destroyed enemy counts: reached at the end of its first frame.
constexpr int32_t counted_phase = 3;

}  // namespace

void display_explosion(Enemy* enemies, BITMAP* first, BITMAP* second, BITMAP* target, int count) {
  for (int i = 0; i < count; ++i) {
    Enemy& enemy = enemies[i];
    if (enemy.fighter_destroyed()) {
      step(enemy, 2, first, target);
    }
    // Only a destroyed enemy ever reaches this phase, and only once.
    if (enemy.return_explosion_phase() == counted_phase) {
      ++points;
    }
    if (enemy.fighter_destroyed()) {
      step(enemy, 5, second, target);
      step(enemy, 8, second, target);
      park_when_over(enemy, 8, finished_enemy_place);
    }
  }
}

void display_small_explosion(Rocket* rockets, BITMAP* first, BITMAP* second, BITMAP* target,
                             int count) {
  for (int i = 0; i < count; ++i) {
    Rocket& rocket = rockets[i];
    if (!rocket.return_hit()) {
      continue;
    }
    step(rocket, 2, first, target);
    step(rocket, 5, second, target);
    step(rocket, 8, first, target);
    park_when_over(rocket, 8, finished_rocket_place);
  }
}

void display_fighter_explosion(Fighter* fighter, BITMAP* first, BITMAP*, BITMAP* target) {
  if (!fighter->fighter_destroyed()) {
    return;
  }
  step(*fighter, 2, first, target);
  step(*fighter, 5, first, target);
  step(*fighter, 8, first, target);
  step(*fighter, 11, first, target);
  park_when_over(*fighter, 11, finished_fighter_place);
}
