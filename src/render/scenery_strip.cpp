#include "render/scenery_strip.h"

#include "base/game_state.h"
#include "render/sprite.h"

void draw_strip(BITMAP* target, BITMAP* const* pictures, const Scenery_item* items, int count,
                int32_t scroll) {
  for (int k = 0; k < count; ++k) {
    draw_at(target, pictures[items[k].picture], items[k].x, items[k].dy + scroll);
  }
}

void scroll_on(int32_t& scroll) {
  ++scroll;
  // Tested after the step, so the last frame still draws where the mission left the strip.
  if (stop == rewind_signal) {
    scroll = 0;
  }
}
