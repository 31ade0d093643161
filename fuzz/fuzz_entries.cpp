/*
 * Runs the game's file readers on arbitrary bytes held in memory and judges what comes out. Each
 * entry copies its input into a string, parses it, through a string stream except for replays, and
 * returns false when a promise is broken. Preferences and replays are also written out again and
 * compared, so their writers are tested along with their readers.
 */
#include "fuzz_entries.h"

#include <cstring>
#include <sstream>
#include <string>

#include "base/game_state.h"
#include "base/preferences.h"
#include "base/settings.h"
#include "profiles/high_scores.h"
#include "profiles/profile_file.h"
#include "replay/replay_file.h"

namespace {

// The explicit size keeps zero bytes inside the input, where a plain C string would end at the
// first.
std::string bytes_of(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

bool fuzz_profile(const uint8_t* data, size_t size) {
  std::istringstream file(bytes_of(data, size));
  // This global outlives the call, so it is set first: the verdict must not hang on what an
  // earlier input left there.
  difficulty = 1;
  const Player player = read_player(file);
  return difficulty >= 1 && difficulty <= 3 && player.return_name().size() <= size;
}

bool fuzz_high_scores(const uint8_t* data, size_t size) {
  std::istringstream file(bytes_of(data, size));
  Player best[high_score_entries];
  read_best(file, best);
  // An empty name passes, as the search finds nothing in it.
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

namespace {

bool bindings_sound(const Bindings& bindings) {
  for (int a = 0; a < action_count; ++a) {
    if (!bindable_key(bindings.keys[a]) ||
        (bindings.buttons[a] != pad_none && !is_pad_button(bindings.buttons[a])) ||
        bindings.buttons[a] == bindings.pause_button ||
        bindings.buttons[a] == bindings.back_button) {
      return false;
    }
    // Starting at a + 1 compares each pair once. Two actions may both have pad_none, but not the
    // same real button.
    for (int b = a + 1; b < action_count; ++b) {
      if (bindings.keys[a] == bindings.keys[b] ||
          (bindings.buttons[a] != pad_none && bindings.buttons[a] == bindings.buttons[b])) {
        return false;
      }
    }
  }
  return is_pad_button(bindings.pause_button) && is_pad_button(bindings.back_button) &&
         bindings.pause_button != bindings.back_button;
}

// The bindings are compared as raw bytes, so a pointer or padding added to them would break this
// test.
bool same(const Preferences& a, const Preferences& b) {
  return a.volume == b.volume && a.music == b.music && a.scale == b.scale &&
         a.pause_on_focus_loss == b.pause_on_focus_loss &&
         std::memcmp(&a.bindings, &b.bindings, sizeof a.bindings) == 0 &&
         a.other_lines == b.other_lines;
}

}  // namespace

bool fuzz_preferences(const uint8_t* data, size_t size) {
  std::istringstream file(bytes_of(data, size));
  const Preferences read = parse_preferences(file);
  const bool in_range = read.volume >= quietest_volume && read.volume <= loudest_volume &&
                        read.music >= quietest_volume && read.music <= loudest_volume &&
                        read.scale >= smallest_scale && read.scale <= largest_scale;
  // Each line kept is one line, as it was, and what is written stays within the file's size.
  bool lines_whole = true;
  for (const std::string& line : read.other_lines) {
    // The search for a non-blank character comes before back(), which must not be called on an
    // empty line.
    lines_whole = lines_whole && line.find('\n') == std::string::npos &&
                  line.find_first_not_of(" \t\v\f\r") != std::string::npos && line.back() != '\r';
  }
  const std::string written = preferences_text(read);
  std::istringstream again(written);
  // Starts as true, so the second parse has to clear it for the check to pass.
  bool passed_limit = true;
  return in_range && lines_whole && written.size() <= longest_preferences_file &&
         bindings_sound(read.bindings) && same(parse_preferences(again, &passed_limit), read) &&
         !passed_limit;
}

bool fuzz_replay(const uint8_t* data, size_t size) {
  const std::string bytes = bytes_of(data, size);
  Replay replay;
  std::string why;
  if (!decode_replay(bytes, replay, why)) {
    // A refusal counts as correct only if it gives a reason.
    return !why.empty();
  }
  return encode_replay(replay) == bytes && replay.tick_count() == replay.outcome.ticks;
}
