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
};

// What keeps frames from being written into `folder` (made when missing), in words; "" when
// they can be.
std::string frames_folder_problem(const std::string& folder);

// Flies a replay that has been read, headless or in the window the game has opened.
Replay_result run_replay(const Replay& replay, const Replay_options& options);
