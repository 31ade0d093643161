#pragma once

#include <cstdint>

#include "base/picture_set.h"
#include "missions/flight.h"
#include "missions/mission_forces.h"
#include "missions/mission_setup.h"
#include "profiles/player.h"
#include "render/level_2_frame.h"
#include "render/run_length_copies.h"
#include "render/sea.h"
#include "render/sea_memory.h"

// Flies mission 2, "ISLES", from its set-up to its end and the medal screen. A completed flight
// may raise the player's mission 2 score. `stop_pointer` is the address of `stop`: 0 on entry and
// on return. When a picture is missing the player is told which, and the mission does not start.
void start_level_2(Player& player, int32_t* stop_pointer);

// Everything one flight of mission 2 owns, set up in the order that fixes how the random numbers
// fall, and released when it goes. Benchmarks build one to time its ticks.
class Level_2 {
 public:
  Level_2();
  Level_2(const Level_2&) = delete;
  Level_2& operator=(const Level_2&) = delete;

  // False when a picture could not be loaded (the player has been told): no tick may be flown.
  bool ready() const { return ready_; }
  Flight& flight() { return flight_; }
  // The frame of the current state, with its 28 arguments.
  void draw_frame();

 private:
  Wave waves_[wave_count];
  Frame_target frame_target_;
  Picture_set pictures_;
  // The 20 slots of the mission's picture table, within the loaded pictures.
  BITMAP** table_ = nullptr;
  // Every picture as a run-length copy too, which draws the same pixels faster.
  Run_length_copies run_length_copies_;
  // The sea of the last frame, which the next one moves down a row.
  Sea_memory sea_memory_;
  Mission_forces forces_;
  Flight flight_;
  bool ready_ = false;
};
