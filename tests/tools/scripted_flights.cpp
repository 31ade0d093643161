// Records the scripted flights whose replays are kept under tests/replays, where the test suite
// plays them back: a completed mission 1, a failed mission 1 and a completed mission 2 with its
// medal, each the first flight after start-up, flown by the test pilot. Run it again, and commit
// what it writes, only when a rule of the game has been changed on purpose:
//
//   build/tests/tests/velmo-scripted-flights tests/replays

#include <allegro.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/flight.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "platform/ground/drawing.h"
#include "platform/virtual_keyboard.h"
#include "replay/recorder.h"
#include "support/autopilot.h"
#include "support/play_folder.h"

namespace fs = std::filesystem;

namespace {

struct Scripted_flight {
  const char* file;
  int mission;
  Mission_start start;
  int32_t difficulty;
};

const Scripted_flight flights[] = {
    {"base_completed.vrp", 1, start_level_1, 1},
    {"base_failed.vrp", 1, start_level_1, 3},
    {"isles_completed_medal.vrp", 2, start_level_2, 1},
};

// Flies one flight in a fresh play folder and returns the replay it left there.
std::string fly(const Scripted_flight& flight) {
  Piloted_flight piloted;
  difficulty = flight.difficulty;
  // The screens of the mission's end are closed with ENTER as soon as they wait for it.
  piloted.keys.on_poll = [] { key[KEY_ENTER] = 1; };
  piloted.fly(
      [&flight](Player& player) { fly_recorded(flight.mission, flight.start, player, ptr); });
  for (const auto& entry :
       fs::directory_iterator(fs::path(piloted.folder.path()) / replays_folder)) {
    std::string bytes;
    std::ifstream file(entry.path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return bytes;
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmo-scripted-flights FOLDER\n");
    return 2;
  }
  if (!start_drawing()) {
    return 1;
  }
  const fs::path out = fs::absolute(argv[1]);
  fs::create_directories(out);
  for (const Scripted_flight& flight : flights) {
    const std::string bytes = fly(flight);
    if (bytes.empty()) {
      std::fprintf(stderr, "no replay was recorded for %s\n", flight.file);
      return 1;
    }
    std::ofstream(out / flight.file, std::ios::binary) << bytes;
    std::printf("%s\n", (out / flight.file).string().c_str());
  }
  stop_drawing();
  return 0;
}
