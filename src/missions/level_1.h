#pragma once

#include <cstdint>

#include "base/picture_set.h"
#include "missions/flight.h"
#include "missions/mission_forces.h"
#include "missions/mission_setup.h"
#include "profiles/player.h"
#include "render/ground_memory.h"
#include "render/run_length_copies.h"

// Flies mission 1, "THE BASE", from its set-up to its end. A completed flight may raise the
// player's mission 1 score. `stop_pointer` is the address of `stop`: 0 on entry and on return.
// When a picture is missing the player is told which, and the mission does not start.
void start_level_1(Player& player, int32_t* stop_pointer);

// Everything one flight of mission 1 owns, set up in the order that fixes how the random numbers
// fall, and released when it goes. Benchmarks build one to time its ticks.
class Level_1 {
 public:
  Level_1();
  Level_1(const Level_1&) = delete;
  Level_1& operator=(const Level_1&) = delete;

  // False when a picture could not be loaded (the player has been told): no tick may be flown.
  bool ready() const { return ready_; }
  Flight& flight() { return flight_; }
  // The frame of the current state, with its 35 arguments.
  void draw_frame();

 private:
  static constexpr int ground_tiles = 200;
  int ground_x_[ground_tiles];
  int ground_y_[ground_tiles];
  Frame_target frame_target_;
  Picture_set pictures_;
  // Every picture as a run-length copy too, which draws the same pixels faster.
  Run_length_copies run_length_copies_;
  // The ground of the last frame, which the next one moves down a row.
  Ground_memory ground_memory_;
  Mission_forces forces_;
  Flight flight_;
  bool ready_ = false;
};
