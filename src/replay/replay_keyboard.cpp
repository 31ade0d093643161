#include "replay/replay_keyboard.h"

#include <allegro.h>

#include "platform/window/events.h"
#include "replay/replay_keys.h"

namespace {

void release_answers() {
  key[KEY_Y] = key[KEY_N] = key[KEY_ENTER] = 0;
}

}  // namespace

Replay_keyboard::Replay_keyboard(const Replay& replay, bool real_time)
    : replay_(replay), real_time_(real_time) {
  release_answers();
}

Replay_keyboard::~Replay_keyboard() {
  release_answers();
}

// In the window the seam sleeps for real; headless, no time passes.
void Replay_keyboard::rest(int) {}

void Replay_keyboard::poll() {
  // The pause prompt of this tick gets its answer, the screens of the mission's end their ENTER;
  // each looks only at its own keys.
  release_answers();
  key[KEY_ENTER] = 1;
  if (answer_ != 0) {
    key[answer_] = 1;
  }
}

void Replay_keyboard::poll_tick() {
  release_answers();
  // The seam has just read the real keyboard; only the viewer can have pressed ESC there.
  if (real_time_) {
    viewer_left_ = viewer_left_ || key[KEY_ESC] || window_close_clicked();
  }
  ++tick_;
  answer_ = 0;
  window_closed_ = false;
  if (run_ >= replay_.runs.size()) {
    ran_past_end_ = true;
    keys_ = 0;
    return;
  }
  keys_ = replay_.runs[run_].keys;
  if (++into_run_ == replay_.runs[run_].ticks) {
    ++run_;
    into_run_ = 0;
  }
  for (; event_ < replay_.events.size() && replay_.events[event_].tick <= tick_; ++event_) {
    if (replay_.events[event_].tick < tick_) {
      continue;
    }
    switch (replay_.events[event_].kind) {
      case Replay_event_kind::answered_yes:
        answer_ = KEY_Y;
        break;
      case Replay_event_kind::answered_no:
        answer_ = KEY_N;
        break;
      case Replay_event_kind::window_closed:
        window_closed_ = true;
        break;
      default:
        break;
    }
  }
  // A pause that the file does not answer (it could only be a damaged one) is answered Y, so
  // that the replay ends and tells, instead of waiting for ever.
  if ((keys_ & replay_pause) != 0 && answer_ == 0 && !window_closed_) {
    answer_ = KEY_Y;
  }
}

bool Replay_keyboard::viewer_leaves() {
  if (real_time_) {
    pump_events();
    viewer_left_ = viewer_left_ || key[KEY_ESC] || window_close_clicked();
  }
  return viewer_left_;
}

bool Replay_keyboard::fill_tick_keys(char* keys) {
  for (int k = 0; k < KEY_MAX; ++k) {
    keys[k] = 0;
  }
  for (const Replay_key_binding& tick_key : replay_keys) {
    keys[tick_key.scancode] = (keys_ & tick_key.bit) != 0 ? 1 : 0;
  }
  return true;
}

bool Replay_keyboard::close_requested() {
  return window_closed_ || stopped_ || ran_past_end_ || viewer_left_;
}
