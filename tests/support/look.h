#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/virtual_keyboard.h"

// Runs `check` once, at the first polling pass or pause of the game at or after `at_ms` of
// virtual time: a look at the screen as the player sees it at that moment.
template <typename Check>
void look_at(Virtual_keyboard& keys, int64_t at_ms, Check check) {
  auto look = [&keys, at_ms, check, done = std::make_shared<bool>(false)] {
    if (!*done && keys.now() >= at_ms) {
      *done = true;
      check();
    }
  };
  keys.on_poll = look;
  keys.on_rest = [look](int) { look(); };
}

// Several looks at fixed times of one run, in order: each runs once, at the first polling pass
// or pause at or after its time.
class Checkpoints {
 public:
  template <typename Check>
  void at(int64_t at_ms, Check check) {
    due_.push_back({at_ms, std::function<void()>(check)});
  }
  void install(Virtual_keyboard& keys) {
    keys.on_poll = [this, &keys] { run_due(keys.now()); };
    keys.on_rest = [this, &keys](int) { run_due(keys.now()); };
  }
  int run() const { return static_cast<int>(next_); }

 private:
  void run_due(int64_t now) {
    while (next_ < due_.size() && due_[next_].first <= now) {
      due_[next_++].second();
    }
  }
  std::vector<std::pair<int64_t, std::function<void()>>> due_;
  size_t next_ = 0;
};
