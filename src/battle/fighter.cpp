#include "battle/fighter.h"

#include <allegro.h>

#include "base/game_state.h"
#include "battle/rules.h"
#include "platform/seam.h"

namespace {

constexpr int32_t step = 5;
// The fighter is kept within columns 10..580 and rows 30..420 by taking one step back.
constexpr int32_t left_bound = 9;
constexpr int32_t right_bound = 580;
constexpr int32_t top_bound = 29;
constexpr int32_t bottom_bound = 420;

// Energy at the start of a mission, by difficulty 1, 2 and 3.
constexpr int32_t starting_healths[] = {150, 100, 50};

}  // namespace

struct Fighter::Weapon_rule {
  int key_code;
  bool Fighter::*request;
  int32_t Fighter::*counter;
  int32_t period;
  // The length of the mission's array for this weapon, and the supply shown on the status line.
  const int32_t* munitions;
  int32_t* shown;
};

// clang-format off
//                                              key    request                  counter                 period         munitions           shown
const Fighter::Weapon_rule Fighter::rocket_rule{KEY_A, &Fighter::launch_rocket, &Fighter::rocket_delay, rocket_period, &pa_rockets_number, &pa_rockets_show};
const Fighter::Weapon_rule Fighter::bullet_rule{KEY_S, &Fighter::launch_bullet, &Fighter::bullet_delay, bullet_period, &pa_bullets_number, &pa_bullets_show};
const Fighter::Weapon_rule Fighter::blast_rule {KEY_D, &Fighter::launch_blast,  &Fighter::blast_delay,  blast_period,  &pa_blasts_number,  &pa_blasts_show};
// clang-format on

Fighter::Fighter(int x, int y)
    : launch_rocket(false),
      launch_bullet(false),
      launch_blast(false),
      rocket_delay(rocket_period),
      bullet_delay(bullet_period),
      blast_delay(blast_period),
      health(starting_healths[played_difficulty() - 1]),
      progress(0),
      explosion_phase(0) {
  set_position(x, y);
  points = 0;
}

void Fighter::move() {
  if (health <= 0) {
    return;
  }
  // The keys as the tick read them at its start. Each key on its own: opposite keys cancel, a
  // diagonal moves a full step along each axis.
  if (tick_key(KEY_LEFT)) {
    x -= step;
  }
  if (tick_key(KEY_RIGHT)) {
    x += step;
  }
  if (tick_key(KEY_UP)) {
    y -= step;
  }
  if (tick_key(KEY_DOWN)) {
    y += step;
  }
  if (x <= left_bound) {
    x += step;
  }
  if (x > right_bound) {
    x -= step;
  }
  if (y <= top_bound) {
    y += step;
  }
  if (y > bottom_bound) {
    y -= step;
  }
  ++progress;
}

void Fighter::shoot(const Weapon_rule& weapon) {
  // A request raised in the tick the fighter dies is left standing. The array's length is asked,
  // not what is left of it: requests go on after the last launch and launch nothing.
  if (health <= 0 || *weapon.munitions <= 0) {
    return;
  }
  bool& request = this->*weapon.request;
  int32_t& counter = this->*weapon.counter;
  if (counter != weapon.period) {
    request = false;
    ++counter;
  }
  // The key is polled, not an edge: held down, it fires again as soon as the weapon is ready.
  if (tick_key(weapon.key_code) && counter == weapon.period) {
    counter = 0;
    request = true;
    if (--*weapon.shown < 0) {
      *weapon.shown = 0;
    }
  }
}

void Fighter::shoot_rocket() {
  shoot(rocket_rule);
}

void Fighter::shoot_bullet() {
  shoot(bullet_rule);
}

void Fighter::shoot_blast() {
  shoot(blast_rule);
}

void Fighter::modify_health(int delta) {
  health += delta;
  if (health <= 0) {
    health = 0;
  }
}
