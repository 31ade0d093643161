/*
 * Adds one to the caller's counter per call after the fighter's destruction, and reports when it
 * equals 100.
 */
#include "missions/mission_failure.h"

#include "battle/fighter.h"

namespace {
constexpr int32_t ticks_after_destruction = 100;
}

bool end_level_death(int32_t* stop_pointer, Fighter* fighter) {
  if (fighter->fighter_destroyed()) {
    ++*stop_pointer;
  }
  return *stop_pointer == ticks_after_destruction;
}
