#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "replay/replay_file.h"

// The replays under tests/replays, real flights of the game: their bytes, and read.
inline std::string committed_bytes(const std::string& name) {
  std::ifstream file(std::string(VELMO_REPLAYS) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline Replay committed_replay(const std::string& name) {
  Replay replay;
  std::string why;
  decode_replay(committed_bytes(name), replay, why);
  return replay;
}
