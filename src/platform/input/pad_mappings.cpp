#include "platform/input/pad_mappings.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "platform/files/game_files.h"
#include "platform/input/pad_mapping_lines.h"

namespace {

// The lines of the file read at the start, until the game controllers stop.
std::unique_ptr<Pad_mapping_lines> kept;
std::string kept_path;

// Reads at most one byte more than the cap, so that a file over it is known without reading it
// all, and no more than the file holds as it is opened: a few lines cost no 4 MB of memory to make
// ready. False when the file cannot be read whole or is too big.
bool read_capped(const std::string& path, std::string& bytes, const char*& why) {
  std::ifstream file = open_regular_file(path, std::ios::in | std::ios::binary);
  if (!file.is_open()) {
    why = "is not a regular file that can be read";
    return false;
  }
  // As much as the file holds now and one byte more; should it have grown since, on up to the
  // cap's byte more.
  const std::streamoff now = file.seekg(0, std::ios::end).tellg();
  file.clear();
  file.seekg(0, std::ios::beg);
  const size_t first = std::min(now > 0 ? static_cast<size_t>(now) : 0, largest_pad_mappings) + 1;
  bytes.resize(first);
  file.read(bytes.data(), static_cast<std::streamsize>(first));
  size_t got = static_cast<size_t>(file.gcount());
  if (got == first && first <= largest_pad_mappings) {
    bytes.resize(largest_pad_mappings + 1);
    file.read(bytes.data() + got, static_cast<std::streamsize>(bytes.size() - got));
    got += static_cast<size_t>(file.gcount());
  }
  bytes.resize(got);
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

// Each line as SDL's own reading of the file hands it over. SDL counts a line it takes for a new
// pad as 1 and one that replaces a mapping as 0; it refuses what it cannot parse, and is told once.
void hand(const std::vector<std::string>& lines) {
  bool refused = false;
  for (const std::string& line : lines) {
    if (SDL_GameControllerAddMapping(line.c_str()) < 0 && !refused) {
      refused = true;
      std::fprintf(stderr,
                   "velmo: a line of %s was refused (%s); SDL's own mappings serve instead\n",
                   kept_path.c_str(), SDL_GetError());
    }
  }
}

}  // namespace

void read_pad_mappings() {
  forget_pad_mappings();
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
  auto lines = std::make_unique<Pad_mapping_lines>(std::move(bytes));
  if (lines->overlong()) {
    std::fprintf(stderr,
                 "velmo: %s has a line of more than %zu bindings, more than any pad has; such "
                 "lines are left out\n",
                 path.c_str(), Pad_mapping_lines::most_bindings_per_line);
  }
  if (!lines->any()) {
    if (!lines->overlong()) {
      std::fprintf(stderr, "velmo: %s adds no pad (its lines are damaged or for another system)\n",
                   path.c_str());
    }
    return;
  }
  if (lines->cut()) {
    std::fprintf(stderr, "velmo: %s names a pad in more than %zu lines; its last %zu serve\n",
                 path.c_str(), Pad_mapping_lines::most_lines_per_pad,
                 Pad_mapping_lines::most_lines_per_pad);
  }
  kept = std::move(lines);
  kept_path = path;
  if (!kept->for_every_pad().empty()) {
    hand({kept->for_every_pad()});
  }
}

void add_pad_mappings_for(int device_index) {
  if (kept == nullptr) {
    return;
  }
  hand(kept->take(SDL_JoystickGetDeviceGUID(device_index)));
}

void forget_pad_mappings() {
  kept.reset();
  kept_path.clear();
}
