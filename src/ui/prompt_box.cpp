/*
 * Fills the box first, so that the blue outlines, each one pixel further in, stay on top of the
 * black.
 */
#include "ui/prompt_box.h"

#include <allegro.h>

namespace {
constexpr int frame_width = 5;
}

void draw_prompt_box(BITMAP* target, int left, int top, int right, int bottom) {
  rectfill(target, left, top, right, bottom, makecol(0, 0, 0));
  const int blue = makecol(0, 0, 200);
  for (int k = 0; k < frame_width; ++k) {
    rect(target, left + k, top + k, right - k, bottom - k, blue);
  }
}
