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
  int status;           // as play_replay's
  std::string message;  // the outcome, or what went wrong
};

// What keeps frames from being written into `folder` (made when missing), in words; "" when
// they can be.
std::string frames_folder_problem(const std::string& folder);

// Flies a replay that has been read, headless or in the window the game has opened.
Replay_result run_replay(const Replay& replay, const Replay_options& options);

// Plays the replay in `path` and checks every check value and the outcome against the flight
// flown again. Prints the outcome on stdout. Changes no player file and records no replay.
// Returns the exit status: 0 when everything matches (or the viewer left), 1 at the first
// mismatch (named, with its tick, on stderr), 2 when the replay cannot be read or is damaged,
// or the game's pictures are missing. In the window, `scale` is as for init().
int play_replay(const std::string& path, const Replay_options& options, int scale = 0);
