/*
 * Plays a recorded flight again through the game's levels and tells whether it went as recorded.
 * run_replay sets the globals, random draws and scores from the replay, then makes a
 * Replay_keyboard the input clock. While the level flies, a Replay_check is called after a tick
 * and at the end; it compares a second recording with the first and stops the keyboard at a
 * mismatch. Its findings are copied out before it is destroyed and become the status and message.
 */
#include "replay/replay_player.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/game_state.h"
#include "base/random.h"
#include "base/settings.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "platform/files/files.h"
#include "platform/files/png_picture.h"
#include "platform/files/safe_file.h"
#include "replay/check_value.h"
#include "replay/recorder.h"
#include "replay/replay_keyboard.h"

namespace {

std::string outcome_text(const Replay_outcome& outcome) {
  return std::string(replay_end_name(outcome.end)) + " in tick " + std::to_string(outcome.ticks) +
         ", " + std::to_string(outcome.points) + " enemies destroyed, energy " +
         std::to_string(outcome.energy) + ", score " + std::to_string(outcome.score);
}

// Flies the replay again and compares, as the flight goes, what the flight records now with
// what was recorded then.
class Replay_check {
 public:
  // Keeps references to the replay, the keyboard and the options, so all three must outlive it.
  // The callbacks hold `this`, so the object has to stay where it was built.
  Replay_check(const Replay& recorded, Replay_keyboard& keyboard, const Replay_options& options,
               const Player& player)
      : recorded_(recorded),
        keyboard_(keyboard),
        options_(options),
        again_(recorded.mission, player) {
    // Added after the recorder's, so it looks at what the recorder has just noted.
    watch_.after_tick = [this](const Battle&) { after_tick(); };
    watch_.at_end = [this](const Battle&, Flight_end) { at_end(); };
    add_flight_watch(&watch_);
  }
  // The watch is a member, so it has to leave the list before it is destroyed.
  ~Replay_check() { remove_flight_watch(&watch_); }

  const std::string& mismatch() const { return mismatch_; }
  uint32_t mismatch_tick() const { return mismatch_tick_; }
  // What stopped the writing of frames; "" when every frame was written.
  const std::string& frame_failure() const { return frame_failure_; }
  const Replay& flown() const { return again_.replay(); }

 private:
  // The first difference wins: later calls leave its text and tick alone and only stop the
  // keyboard again.
  void differ(uint32_t tick, const std::string& what) {
    if (mismatch_.empty()) {
      mismatch_ = "tick " + std::to_string(tick) + ": " + what;
      mismatch_tick_ = tick;
    }
    keyboard_.stop();
  }

  void after_tick() {
    const uint32_t tick = keyboard_.tick();
    const std::vector<Check_value>& checks = again_.replay().checks;
    // Only a list that has grown holds something new; checked_ is that value's index in both
    // recordings. With 3 recorded values and checked_ at 3 there is no counterpart: before the
    // recorded last tick the replay is short of values, otherwise the flight has overrun.
    if (checks.size() > checked_) {
      if (checked_ >= recorded_.checks.size() && tick < recorded_.outcome.ticks) {
        differ(tick, "the replay has no check value for this tick (it holds " +
                         std::to_string(recorded_.checks.size()) + " of the " +
                         std::to_string(recorded_.outcome.ticks / check_every) +
                         " that its flight should have)");
      } else if (checked_ >= recorded_.checks.size()) {
        differ(tick, "the flight went on after the recorded one had ended");
      } else {
        const std::string difference =
            check_difference(checks[checked_], recorded_.checks[checked_]);
        if (!difference.empty()) {
          differ(tick, difference);
        }
      }
      checked_ = checks.size();
    }
    // `every` has to be at least 1 here, since the remainder divides by it. With 50, ticks 50 and
    // 100 give frame_000050.png and frame_000100.png.
    if (!options_.frames.empty() && tick % static_cast<uint32_t>(options_.every) == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "frame_%06u.png", tick);
      const std::string path = options_.frames + "/" + name;
      // The save is tried before frame_failure_ is looked at, so a later failure does not replace
      // the first one's text.
      if (!save_file(path, png_bytes(screen), "a frame") && frame_failure_.empty()) {
        frame_failure_ =
            "the frame of tick " + std::to_string(tick) + " could not be written to " + path;
        keyboard_.stop();
      }
    }
  }

  void at_end() {
    // Such a flight may have been cut short, and its outcome would then differ for that reason
    // alone.
    if (keyboard_.viewer_left() || !mismatch_.empty() || !frame_failure_.empty()) {
      return;
    }
    const Replay_outcome& now = again_.replay().outcome;
    const Replay_outcome& then = recorded_.outcome;
    const uint32_t tick = keyboard_.tick();
    if (keyboard_.ran_past_end()) {
      differ(tick, "the flight went on after the recorded one had ended");
    } else if (now.end != then.end || now.ticks != then.ticks) {
      differ(tick, std::string("the flight ended ") + replay_end_name(now.end) + " in tick " +
                       std::to_string(now.ticks) + ", recorded " + replay_end_name(then.end) +
                       " in tick " + std::to_string(then.ticks));
    } else if (now.points != then.points || now.energy != then.energy || now.score != then.score) {
      differ(tick, "the outcome is " + outcome_text(now) + ", recorded " + outcome_text(then));
    } else if (again_.replay().checks.size() != recorded_.checks.size()) {
      differ(tick, "the replay holds check values beyond the end of the flight");
    }
  }

  const Replay& recorded_;
  Replay_keyboard& keyboard_;
  const Replay_options& options_;
  Flight_recorder again_;
  Flight_watch watch_;
  size_t checked_ = 0;
  std::string mismatch_;
  uint32_t mismatch_tick_ = 0;
  std::string frame_failure_;
};

}  // namespace

std::string frames_folder_problem(const std::string& folder) {
  std::error_code error;
  // The error code keeps a file system error from being thrown; what decides is the writing test
  // below, which also covers a folder that was there already.
  std::filesystem::create_directories(folder, error);
  if (!folder_writable(folder)) {
    return std::string("frames cannot be written into ") + folder + " (" + std::strerror(errno) +
           ")";
  }
  return "";
}

Replay_result run_replay(const Replay& replay, const Replay_options& options) {
  reset_game_state();
  // Set after the reset, so that the replay's values are the ones that stand.
  difficulty = replay.difficulty;
  delay = delay_for_game_speed(replay.game_speed);

  Replay_keyboard keyboard(replay, !options.headless);
  // Drawing the numbers again can take seconds; the viewer may leave meanwhile.
  if (!restore_random(replay.random_draws, [&keyboard] { return !keyboard.viewer_leaves(); })) {
    return {0, "left before the flight"};
  }
  Player player;
  player.fill_scores(0, replay.scores[0]);
  player.fill_scores(1, replay.scores[1]);

  set_input_clock(&keyboard);
  bool ready = false;
  std::string mismatch;
  uint32_t mismatch_tick = 0;
  std::string frame_failure;
  Replay_outcome flown{};
  {
    // The check and its watch last only for this block, so whatever the result needs is copied out
    // before it closes.
    Replay_check check(replay, keyboard, options, player);
    ready = replay.mission == 1 ? fly_when_ready<Level_1>(player, ptr)
                                : fly_when_ready<Level_2>(player, ptr);
    mismatch = check.mismatch();
    mismatch_tick = check.mismatch_tick();
    frame_failure = check.frame_failure();
    flown = check.flown().outcome;
  }
  // The clock points at the local keyboard, so it must be unset before this function returns.
  set_input_clock(nullptr);

  if (!ready) {
    return {2, "the game's pictures are missing or damaged"};
  }
  // The order of these tests sets the status: a failed frame gives 2 even if a mismatch was found
  // too, and a viewer who left gets 0 before any mismatch is told.
  if (!frame_failure.empty()) {
    return {2, frame_failure, flown};
  }
  if (keyboard.viewer_left()) {
    return {0, "left in tick " + std::to_string(keyboard.tick()), flown};
  }
  if (!mismatch.empty()) {
    return {1, mismatch, flown, mismatch_tick};
  }
  return {0,
          "mission " + std::to_string(replay.mission) + " " + outcome_text(flown) +
              "; every check matches",
          flown};
}
