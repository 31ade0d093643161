#pragma once

#include <string>

#include "replay/replay_player.h"

// What the command line asks for.
struct Command_line {
  enum class Action { play, help, version, replay, send, wrong } action = Action::play;
  std::string replay;  // the replay file, or a flight's address on a world table
  std::string send;    // --send FILE: the replay file sent to the world table
  std::string player;  // --player NAME: the name it goes under
  std::string table;   // --table URL: the world table's address, before any other
  Replay_options options;
  int scale = 0;      // --scale N: the window N times as large for this run; 0: as preferred
  std::string error;  // what is wrong, for Action::wrong
};

Command_line read_command_line(int argc, char** argv);

// The text of --help.
const char* command_line_help();
