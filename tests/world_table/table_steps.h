#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/virtual_keyboard.h"

// A screen of the game, on the virtual clock, waiting for the world table, which answers in real
// time: steps that each wait for what the screen shows (giving the table a millisecond of real
// time a pass meanwhile) and then press their keys. Every step has a deadline of real time; one
// that passes it fails the test, and the steps after it go on, so that the game still ends.
class Table_steps {
 public:
  explicit Table_steps(Virtual_keyboard& keys) : keys_(keys) {
    keys_.set_patience(10 * 60 * 1000);
    keys_.on_poll = [this] { pass(); };
  }

  // Once `ready` holds, `then` runs (it presses keys on `keys`, from its now). `what` names the
  // step in a failure.
  Table_steps& when(const std::string& what, std::function<bool()> ready,
                    std::function<void(Virtual_keyboard& keys)> then) {
    steps_.push_back({what, std::move(ready), std::move(then)});
    return *this;
  }

  bool all_done() const { return next_ == steps_.size(); }

 private:
  struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void(Virtual_keyboard&)> then;
  };

  void pass() {
    if (next_ >= steps_.size()) {
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
      started_ = true;
      since_ = now;
    }
    Step& step = steps_[next_];
    const bool late = now - since_ > std::chrono::seconds(30);
    if (step.ready() || late) {
      if (late) {
        ADD_FAILURE() << "the screen never came to: " << step.what;
      }
      keys_.wait_until(keys_.now());
      step.then(keys_);
      ++next_;
      since_ = now;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  Virtual_keyboard& keys_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool started_ = false;
  std::chrono::steady_clock::time_point since_;
};
