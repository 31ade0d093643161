#include "platform/input/pad_mappings.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/files/files.h"
#include "platform/files/game_files.h"

namespace {

// Reads at most one byte more than the cap, so that a file over it is known without reading it
// all. False when the file cannot be read whole or is too big.
bool read_capped(const std::string& path, std::string& bytes, const char*& why) {
  std::ifstream file = open_regular_file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    why = "is not a regular file that can be read";
    return false;
  }
  bytes.resize(largest_pad_mappings + 1);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  if (bytes.size() > largest_pad_mappings) {
    why = "is larger than any list of pad mappings";
    return false;
  }
  if (file.bad()) {
    why = "could not be read";
    return false;
  }
  return true;
}

}  // namespace

void add_pad_mappings() {
  const std::string path = game_file(pad_mappings_file);
  if (!path_taken(path)) {
    return;
  }
  std::string bytes;
  const char* why = "";
  if (!read_capped(path, bytes, why)) {
    std::fprintf(stderr, "velmo: %s %s; the pads use SDL's own mappings\n", path.c_str(), why);
    return;
  }
  // SDL counts the pads a file adds; a line for a pad it knows already only replaces its mapping.
  int added = 0;
  if (!bytes.empty()) {
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    added = memory != nullptr ? SDL_GameControllerAddMappingsFromRW(memory, 1) : -1;
  }
  if (added < 0) {
    std::fprintf(stderr, "velmo: %s was refused (%s); the pads use SDL's own mappings\n",
                 path.c_str(), SDL_GetError());
  } else if (added == 0) {
    std::fprintf(stderr,
                 "velmo: %s adds no pad to those SDL knows (its lines are damaged, for another "
                 "system or for pads SDL knows already)\n",
                 path.c_str());
  }
}
