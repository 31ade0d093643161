/*
 * Turns a flight into a saved replay. The recorder copies the starting state, then registers a
 * flight watch whose two callbacks fill the same Replay while the mission runs: one after a tick,
 * one at the flight's end. save() encodes that Replay, writes it under a fresh name and then thins
 * out older files. fly_recorded() ties the steps together: recorder first, mission next, save
 * last.
 */
#include "replay/recorder.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "battle/fighter.h"
#include "battle/rules.h"
#include "missions/mission_score.h"
#include "platform/files/files.h"
#include "platform/files/safe_file.h"
#include "platform/seam.h"
#include "replay/check_value.h"
#include "replay/replay_keys.h"

namespace fs = std::filesystem;

namespace {

// Abandoned shares the return after the switch, so a value outside the three cases would also
// count as abandoned.
Replay_end end_of(Flight_end end) {
  switch (end) {
    case Flight_end::completed:
      return Replay_end::completed;
    case Flight_end::failed:
      return Replay_end::failed;
    case Flight_end::abandoned:
      break;
  }
  return Replay_end::abandoned;
}

// If "S.vrp" is taken the next tries are "S-2.vrp" and "S-3.vrp". The pattern in
// keep_newest_replays() and the 19 characters in named_earlier() depend on this layout.
std::string new_replay_name(int slot, int mission) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::string stem =
      std::string(stamp) + "_p" + std::to_string(slot) + "_m" + std::to_string(mission);
  std::string name = stem + ".vrp";
  // Two flights within one second keep both replays.
  for (int k = 2; path_taken(std::string(replays_folder) + "/" + name); ++k) {
    name = stem + "-" + std::to_string(k) + ".vrp";
  }
  return name;
}

// For replays written in the same moment: by the time in the name, a second flight of one second
// ("-2") after the first.
bool named_earlier(const std::string& x, const std::string& y) {
  // The stamp is 19 characters long: ten for the date, an underscore, eight for the time.
  const std::string x_time = x.substr(0, 19);
  const std::string y_time = y.substr(0, 19);
  // Length goes before spelling: as plain text "-10" would sort before "-2", and "-2.vrp" before
  // ".vrp".
  return x_time != y_time ? x_time < y_time : x.size() != y.size() ? x.size() < y.size() : x < y;
}

// The newest are those written last, whatever their names say: a clock set wrong, or replays
// copied in from elsewhere, may carry dates far from the day they came. Only files the game named
// itself are ever removed, one it cannot date is left alone and not counted, and the one just
// written is always kept.
void keep_newest_replays(const std::string& just_written) {
  static const std::regex replay_name(R"(\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_p\d_m\d(-\d+)?\.vrp)");
  struct Written {
    fs::file_time_type time;
    std::string name;
  };
  std::vector<Written> replays;
  for (const std::string& name : regular_files_in(replays_folder)) {
    if (name == just_written || !std::regex_match(name, replay_name)) {
      continue;
    }
    std::error_code error;
    // With an error code nothing is thrown, so a file that vanished after the listing is merely
    // skipped.
    const fs::file_time_type time = fs::last_write_time(fs::path(replays_folder) / name, error);
    if (!error) {
      replays.push_back({time, name});
    }
  }
  // The file just written is not in the list but takes one of the 50 places, which leaves 49.
  const size_t others_kept = static_cast<size_t>(replays_kept) - 1;
  if (replays.size() <= others_kept) {
    return;
  }
  std::sort(replays.begin(), replays.end(), [](const Written& x, const Written& y) {
    return x.time != y.time ? x.time < y.time : named_earlier(x.name, y.name);
  });
  // The oldest stand first: with 52 others and 49 to keep, indices 0 to 2 are removed.
  for (size_t i = 0; i + others_kept < replays.size(); ++i) {
    std::error_code ignored;
    fs::remove(fs::path(replays_folder) / replays[i].name, ignored);
  }
}

}  // namespace

Flight_recorder::Flight_recorder(int mission, const Player& player) {
  replay_.mission = mission;
  replay_.difficulty = difficulty;
  // Integer division turns the delay into the speed step: 50 gives 1, 20 gives 7, 5 gives 10.
  // read_header() refuses anything outside 1 to 10.
  replay_.game_speed = (55 - delay) / 5;
  replay_.random_draws = random_draws();
  replay_.scores[0] = player.return_scores()[0];
  replay_.scores[1] = player.return_scores()[1];
  // note_keys() comes first because it advances tick_, which the events and checks below carry.
  // Both callbacks call it, so a tick must reach only one of them or it is counted twice.
  watch_.after_tick = [this](const Battle& battle) {
    note_keys();
    if (tick_key(KEY_ESC)) {
      replay_.events.push_back({tick_, Replay_event_kind::answered_no});
    }
    const Fighter& fighter = *battle.fighter;
    // The progress may stay completed for several ticks; the flag lets the score and the screens
    // be noted only once.
    if (!end_screens_noted_ && fighter.return_progress() == completed_progress) {
      end_screens_noted_ = true;
      replay_.outcome.score =
          mission_score(points, played_difficulty(), fighter.return_health()).total;
      replay_.events.push_back({tick_, Replay_event_kind::score_screen});
      if (replay_.mission == 2) {
        replay_.events.push_back({tick_, Replay_event_kind::medal_screen});
      }
    }
    if (tick_ % check_every == 0) {
      replay_.checks.push_back(check_value(battle, tick_));
    }
  };
  watch_.at_end = [this](const Battle& battle, Flight_end end) {
    note_keys();
    // A requested close outranks ESC: a flight abandoned with both in one tick is recorded as a
    // closed window.
    if (end == Flight_end::abandoned) {
      replay_.events.push_back({tick_, tick_key(KEY_ESC) && !seam_close_requested()
                                           ? Replay_event_kind::answered_yes
                                           : Replay_event_kind::window_closed});
    } else if (tick_key(KEY_ESC)) {
      replay_.events.push_back({tick_, Replay_event_kind::answered_no});
    }
    flown_ = true;
    replay_.outcome.end = end_of(end);
    replay_.outcome.ticks = tick_;
    replay_.outcome.points = points;
    replay_.outcome.energy = battle.fighter->return_health();
  };
  // Registered last, when both callbacks are set. The watch is held by address and its callbacks
  // capture this object, so the destructor must take it off again.
  add_flight_watch(&watch_);
}

Flight_recorder::~Flight_recorder() {
  remove_flight_watch(&watch_);
}

// Counts the tick before anything else, so the first is tick 1, and packs the recorded keys into
// one byte.
void Flight_recorder::note_keys() {
  ++tick_;
  uint8_t keys = 0;
  for (const Replay_key_binding& recorded : replay_keys) {
    if (tick_key(recorded.scancode)) {
      keys |= recorded.bit;
    }
  }
  replay_.add_tick(keys);
}

std::string Flight_recorder::save(int slot) {
  std::error_code error;
  fs::create_directories(replays_folder, error);
  const std::string name = new_replay_name(slot, replay_.mission);
  const std::string path = std::string(replays_folder) + "/" + name;
  if (!save_file(path, encode_replay(replay_), "the replay of this flight")) {
    return "";
  }
  // Reached only after a successful write, so a failed save costs no older replay.
  keep_newest_replays(name);
  return path;
}

std::string fly_recorded(int mission_number, Mission_start start, Player& player,
                         int32_t* stop_pointer) {
  // Made before the mission's set-up, which draws the first random numbers of the flight.
  Flight_recorder recorder(mission_number, player);
  start(player, stop_pointer);
  return recorder.flown() ? recorder.save(player.slot) : "";
}
