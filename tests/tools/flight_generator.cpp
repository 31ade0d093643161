// Flies many different flights headless and writes their replays, for loading the world table
// with flights the service must fly again (scripts/measure_scores.sh):
//
//   velmo-flight-generator OUT_DIR COUNT [SEED] [--jobs N]
//
// Flight I (0 to COUNT - 1) is the test pilot's, each its own: the mission, the difficulty and
// the game speed, how many random numbers were drawn before it (I itself, so that no two flights
// of one run are the same flight), which weapons the pilot may use and from which tick on,
// pauses answered N, and now and then a pause answered Y (abandoned) or a pilot who lets go of
// the keys at some tick (mostly a failed flight). SEED picks another set of variations. The
// replays are written as OUT_DIR/flight-SEED-I.vrp; --jobs N flies them in N processes.

#include <allegro.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "base/settings.h"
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

// What makes one flight unlike the others.
struct Flight_plan {
  int mission = 1;
  int32_t difficulty = 1;
  int32_t game_speed = 7;
  uint64_t draws = 0;       // random numbers drawn before the flight
  bool weapons[3] = {};     // A (rockets), S (gun), D (sonic blast) may be used
  int weapons_from = 0;     // the tick from which they may
  std::vector<int> pauses;  // ticks whose keys open the pause, answered N
  int abandon_at = 0;       // a pause answered Y at this tick; 0: none
  int let_go_at = 0;        // the pilot takes its hands off the keys from this tick; 0: never
};

Flight_plan plan_of(uint32_t seed, uint64_t index) {
  std::mt19937_64 chance(seed * 0x9E3779B97F4A7C15ull + index);
  const auto below = [&chance](int n) {
    return static_cast<int>(chance() % static_cast<uint64_t>(n));
  };
  Flight_plan plan;
  plan.mission = 1 + below(2);
  plan.difficulty = 1 + below(3);
  plan.game_speed = 1 + below(10);
  plan.draws = index;
  for (bool& weapon : plan.weapons) {
    weapon = below(4) != 0;
  }
  plan.weapons_from = below(3) == 0 ? below(1500) : 0;
  for (int pauses = below(3); pauses > 0; --pauses) {
    plan.pauses.push_back(1 + below(3000));
  }
  const int ending = below(10);
  if (ending == 0) {
    plan.abandon_at = 1 + below(3000);
  } else if (ending == 1) {
    plan.let_go_at = 1 + below(2500);
  }
  return plan;
}

bool contains(const std::vector<int>& ticks, int tick) {
  for (const int t : ticks) {
    if (t == tick) {
      return true;
    }
  }
  return false;
}

// Flies `plan` in a fresh play folder and returns the replay it left there ("" when none).
std::string fly(const Flight_plan& plan) {
  Play_folder folder;
  reset_game_state();
  restart_random();
  for (uint64_t d = 0; d < plan.draws; ++d) {
    game_rand();
  }
  difficulty = plan.difficulty;
  delay = delay_for_game_speed(plan.game_speed);
  Virtual_keyboard keys;
  keys.set_patience(10 * 60 * 1000);
  // The screens of the mission's end are closed with ENTER as soon as they wait for it.
  keys.on_poll = [] { key[KEY_ENTER] = 1; };
  set_input_clock(&keys);
  Autopilot pilot;
  int tick = 0;
  Flight_watch watch;
  // After tick `tick`, the keys of the next.
  watch.after_tick = [&](const Battle& battle) {
    ++tick;
    const int next = tick + 1;
    key[KEY_ESC] = key[KEY_Y] = key[KEY_N] = 0;
    if (plan.let_go_at != 0 && next >= plan.let_go_at) {
      Autopilot::let_go();
    } else {
      pilot.steer(battle);
    }
    const int weapon_keys[] = {KEY_A, KEY_S, KEY_D};
    for (int w = 0; w < 3; ++w) {
      if (!plan.weapons[w] || next < plan.weapons_from) {
        key[weapon_keys[w]] = 0;
      }
    }
    if (next == plan.abandon_at) {
      key[KEY_ESC] = key[KEY_Y] = 1;
    } else if (contains(plan.pauses, next)) {
      key[KEY_ESC] = key[KEY_N] = 1;
    }
  };
  add_flight_watch(&watch);
  Player player;
  player.slot = 1;
  if (plan.mission == 1) {
    fly_recorded(1, start_level_1, player, ptr);
  } else {
    fly_recorded(2, start_level_2, player, ptr);
  }
  remove_flight_watch(&watch);
  set_input_clock(nullptr);
  Autopilot::let_go();
  key[KEY_ENTER] = key[KEY_ESC] = key[KEY_Y] = key[KEY_N] = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(folder.path()) / replays_folder)) {
    std::ifstream file(entry.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return "";
}

// Flies the flights `first`, `first + step`, ... below `count`; false at the first that left no
// replay or could not be written.
bool fly_share(const fs::path& out, uint32_t seed, uint64_t count, uint64_t first, uint64_t step) {
  if (!start_drawing()) {
    return false;
  }
  for (uint64_t index = first; index < count; index += step) {
    const std::string bytes = fly(plan_of(seed, index));
    const fs::path file =
        out / ("flight-" + std::to_string(seed) + "-" + std::to_string(index) + ".vrp");
    std::ofstream written(file, std::ios::binary);
    written << bytes;
    written.close();
    if (bytes.empty() || !written) {
      std::fprintf(stderr, "velmo-flight-generator: flight %llu: %s\n",
                   static_cast<unsigned long long>(index),
                   bytes.empty() ? "no replay was recorded" : "the replay could not be written");
      return false;
    }
  }
  stop_drawing();
  return true;
}

bool number_of(const char* text, uint64_t most, uint64_t& value) {
  char* end = nullptr;
  const unsigned long long read = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || text[0] == '-' || read > most) {
    return false;
  }
  value = read;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> words;
  uint64_t jobs = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
      if (!number_of(argv[++i], 64, jobs) || jobs == 0) {
        words.clear();
        break;
      }
    } else {
      words.push_back(argv[i]);
    }
  }
  uint64_t count = 0;
  uint64_t seed = 1;
  // Each flight draws as many numbers before it as its number: a million takes a few ms more.
  if (words.size() < 2 || words.size() > 3 || !number_of(words[1], 1000000, count) ||
      (words.size() == 3 && !number_of(words[2], 0xFFFFFFFFu, seed))) {
    std::fprintf(stderr, "usage: velmo-flight-generator OUT_DIR COUNT [SEED] [--jobs N]\n");
    return 2;
  }
  const fs::path out = fs::absolute(words[0]);
  std::error_code failed;
  fs::create_directories(out, failed);
  if (failed) {
    std::fprintf(stderr, "velmo-flight-generator: cannot make %s\n", out.string().c_str());
    return 1;
  }
  std::fflush(nullptr);
  std::vector<pid_t> workers;
  for (uint64_t job = 0; job < jobs; ++job) {
    const pid_t child = fork();
    if (child == 0) {
      _exit(fly_share(out, static_cast<uint32_t>(seed), count, job, jobs) ? 0 : 1);
    }
    if (child < 0) {
      std::fprintf(stderr, "velmo-flight-generator: cannot start a worker\n");
      return 1;
    }
    workers.push_back(child);
  }
  bool all = true;
  for (const pid_t worker : workers) {
    int status = 0;
    all = waitpid(worker, &status, 0) == worker && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
          all;
  }
  if (!all) {
    return 1;
  }
  std::printf("%llu flights in %s\n", static_cast<unsigned long long>(count), out.string().c_str());
  return 0;
}
