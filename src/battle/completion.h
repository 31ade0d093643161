#pragma once

#include "battle/fighter.h"
#include "battle/rules.h"

// For the screens of a mission's end (the score, the medal), each called at the end of every
// tick: true in the tick in which the fighter's progress reaches the end of the mission, once. A
// destroyed fighter keeps its progress, so that tick can seem to come round again; the latch
// opens again only when a call sees another progress, as every new mission's first tick does.
class Completion_latch {
 public:
  bool completes_now(const Fighter& fighter) {
    if (fighter.return_progress() != completed_progress) {
      shown_ = false;
      return false;
    }
    const bool first = !shown_;
    shown_ = true;
    return first;
  }

 private:
  bool shown_ = false;
};
