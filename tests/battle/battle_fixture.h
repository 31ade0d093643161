#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/munitions.h"
#include "platform/seam.h"
#include "platform/virtual_keyboard.h"

// A battle test starts from the game state of a fresh program, with no key held and the random
// generator at a known place, so that its outcome does not depend on the tests run before it.
// No battle rule draws anything: pictures stay empty.
class Battle_test : public ::testing::Test {
 protected:
  Battle_test() {
    reset_game_state();
    release_all_keys();
    std::srand(1);
  }
  ~Battle_test() override { release_all_keys(); }

 public:
  // As the next tick will read the keyboard.
  static void hold(int key_code) {
    key[key_code] = 1;
    take_tick_keys();
  }
  static void release(int key_code) {
    key[key_code] = 0;
    take_tick_keys();
  }
};

// An enemy of `health` with its top-left corner at (x, y).
inline Enemy enemy_at(int x, int y, int health = 50) {
  Enemy enemy;
  enemy.init(health);
  enemy.set_position(x, y);
  return enemy;
}

// A rocket in flight at (x, y), freshly launched.
inline Rocket rocket_at(int x, int y) {
  Rocket rocket;
  rocket.set_status(1);
  rocket.set_phase(0);
  rocket.set_hit(false);
  rocket.set_explosion_phase(0);
  rocket.set_rocket_position(x, y);
  return rocket;
}

inline Bullet bullet_at(int x, int y) {
  Bullet bullet;
  bullet.set_status(1);
  bullet.set_phase(0);
  bullet.set_position(x, y);
  return bullet;
}

inline Sonic_blast blast_at(int y) {
  Sonic_blast blast;
  blast.set_status(1);
  blast.set_phase(0);
  blast.set_position(y);
  return blast;
}

// Seeds the generator and records the draws it will give, so that a test knows what the game is
// about to draw: the game's next draws are draws[0], draws[1], ...
class Replayed_draws {
 public:
  explicit Replayed_draws(unsigned seed) {
    std::srand(seed);
    for (int& draw : draws_) {
      draw = std::rand();
    }
    std::srand(seed);
  }
  int operator[](int i) const { return draws_[i]; }

 private:
  int draws_[64];
};
