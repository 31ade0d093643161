#pragma once

#include <cstdint>

#include "platform/seam.h"
#include "replay/replay_file.h"

// Plays a replay's keys into the game: each tick reads the keys recorded for it, the pause prompt
// gets the recorded answer and the screens of the mission's end their ENTER. Headless, no time
// passes; in a window, the sleeps are real, so the flight goes at its recorded speed, and ESC or
// the window's close button leaves.
class Replay_keyboard : public Input_clock {
 public:
  Replay_keyboard(const Replay& replay, bool real_time);
  ~Replay_keyboard() override;

  void rest(int ms) override;
  void poll() override;
  void poll_tick() override;
  bool fill_tick_keys(char* keys) override;
  bool close_requested() override;
  // A viewer's pad plays no part in a replay.
  bool fill_pad(Pad_state& pad) override {
    pad = Pad_state{};
    return true;
  }
  bool real_time() const override { return real_time_; }

  // Ends the flight at the next tick: the replay has gone wrong.
  void stop() { stopped_ = true; }
  // The tick now flying, counted from 1.
  uint32_t tick() const { return tick_; }
  // True when the flight went on after the last recorded tick.
  bool ran_past_end() const { return ran_past_end_; }
  // True when the viewer left the replay in the window.
  bool viewer_left() const { return viewer_left_; }
  // Looks whether the viewer is leaving the replay in the window (ESC or the close button) at a
  // moment when no tick reads the keyboard; true once they have.
  bool viewer_leaves();

 private:
  const Replay& replay_;
  bool real_time_;
  uint32_t tick_ = 0;
  uint8_t keys_ = 0;
  size_t run_ = 0;
  uint32_t into_run_ = 0;
  size_t event_ = 0;
  int answer_ = 0;  // the key that answers this tick's pause prompt
  bool window_closed_ = false;
  bool stopped_ = false;
  bool ran_past_end_ = false;
  bool viewer_left_ = false;
};
