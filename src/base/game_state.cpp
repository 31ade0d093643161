/*
 * Each start value stands twice, in the definitions and in reset_game_state(), so the two must be
 * changed together.
 */
#include "base/game_state.h"

int32_t delay = 20;
int32_t* ptr_delay = &delay;
int32_t difficulty = 1;
int32_t stop = 0;
int32_t* ptr = &stop;
int32_t points = 0;
BITMAP* buf = nullptr;
int32_t pa_rockets_number = 0;
int32_t pa_bullets_number = 0;
int32_t pa_blasts_number = 0;
int32_t pa_rockets_show = 0;
int32_t pa_bullets_show = 0;
int32_t pa_blasts_show = 0;

int32_t played_difficulty() {
  return difficulty >= 1 && difficulty <= 3 ? difficulty : 1;
}

void reset_game_state() {
  delay = 20;
  ptr_delay = &delay;
  difficulty = 1;
  stop = 0;
  ptr = &stop;
  points = 0;
  // Only the pointer is dropped; a bitmap it pointed to is not destroyed here.
  buf = nullptr;
  pa_rockets_number = pa_bullets_number = pa_blasts_number = 0;
  pa_rockets_show = pa_bullets_show = pa_blasts_show = 0;
}
