#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "main/picture_set.h"
#include "missions/flight.h"
#include "profiles/player.h"

struct BITMAP;

// Flies mission 1, "THE BASE", from its set-up to its end. A completed flight may raise the
// player's mission 1 score. `stop_pointer` is the address of `stop`: 0 on entry and on return.
// When a picture is missing the player is told which, and the mission does not start.
void start_level_1(Player& player, int32_t* stop_pointer);

// Everything one flight of mission 1 owns, set up in the order that fixes how the random numbers
// fall, and released when it goes. Benchmarks build one to time its ticks.
class Level_1 {
 public:
  Level_1();
  ~Level_1();
  Level_1(const Level_1&) = delete;
  Level_1& operator=(const Level_1&) = delete;

  // False when a picture could not be loaded: the mission cannot be flown.
  bool ready() const { return pictures_->complete(); }
  Flight& flight() { return flight_; }
  // The frame of the current state, with its 35 arguments.
  void draw_frame();

 private:
  static constexpr int ground_tiles = 200;
  int ground_x_[ground_tiles];
  int ground_y_[ground_tiles];
  std::unique_ptr<Picture_set> pictures_;
  std::vector<Rocket> rockets_;
  std::vector<Rocket> pool_1_;
  std::vector<Rocket> pool_2_;
  std::vector<Bullet> bullets_;
  std::vector<Sonic_blast> blasts_;
  std::unique_ptr<Fighter> fighter_;
  std::vector<Enemy> group_1_;
  std::vector<Enemy> group_2_;
  std::vector<Enemy> group_3_;
  Flight flight_;
};
