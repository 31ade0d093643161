#include "fuzz_entries.h"

#include <sstream>
#include <string>

#include "base/game_state.h"
#include "base/settings.h"
#include "profiles/high_scores.h"
#include "profiles/profile_file.h"
#include "replay/replay_file.h"

namespace {

std::string bytes_of(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

bool fuzz_profile(const uint8_t* data, size_t size) {
  std::istringstream file(bytes_of(data, size));
  difficulty = 1;
  const Player player = read_player(file);
  return difficulty >= 1 && difficulty <= 3 && player.return_name().size() <= size;
}

bool fuzz_high_scores(const uint8_t* data, size_t size) {
  std::istringstream file(bytes_of(data, size));
  Player best[high_score_entries];
  read_best(file, best);
  for (const Player& entry : best) {
    // Every name read is one word, so it reads back in place.
    if (entry.return_name().find_first_of(" \t\n\v\f\r") != std::string::npos) {
      return false;
    }
  }
  return true;
}

bool fuzz_settings(const uint8_t* data, size_t size) {
  std::istringstream file(bytes_of(data, size));
  const Settings settings = parse_settings(file);
  return (settings.screen_mode == screen_mode_window ||
          settings.screen_mode == screen_mode_full_screen) &&
         settings.game_speed >= slowest_game_speed && settings.game_speed <= fastest_game_speed;
}

bool fuzz_replay(const uint8_t* data, size_t size) {
  const std::string bytes = bytes_of(data, size);
  Replay replay;
  std::string why;
  if (!decode_replay(bytes, replay, why)) {
    return !why.empty();
  }
  return encode_replay(replay) == bytes && replay.tick_count() == replay.outcome.ticks;
}
