#pragma once

#include <string>

struct Replay_options {
  // Without a display and as fast as it goes, instead of in the window at the recorded speed.
  bool headless = false;
  // When not empty, every `every`-th frame is written into this folder as a picture.
  std::string frames;
  int every = 1;
};

#include "replay/replay_file.h"

// What playing a replay came to.
struct Replay_result {
  int status;           // as `velmo --replay` exits: 0, 1 or 2
  std::string message;  // the outcome, or what went wrong
  // What the flight flown now came to, as far as it went: a mismatch ends it at the next tick.
  Replay_outcome flown{Replay_end::abandoned, 0, 0, 0, 0};
  // The first tick whose check value or outcome differs from the recorded; 0 when none does.
  uint32_t first_mismatch_tick = 0;
};

// What keeps frames from being written into `folder` (made when missing), in words; "" when
// they can be.
std::string frames_folder_problem(const std::string& folder);

// Flies a replay that has been read, headless or in the window the game has opened.
Replay_result run_replay(const Replay& replay, const Replay_options& options);
