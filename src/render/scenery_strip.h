#pragma once

#include <cstdint>

struct BITMAP;

// One picture of a scrolling strip of scenery: which of the layer's pictures, its column, and its
// row on the strip, drawn at row `dy` + the layer's scroll position.
struct Scenery_item {
  int picture;
  int32_t x;
  int32_t dy;
};

// Draws `count` items in order, each over the ones before, with `scroll` added to their rows.
void draw_strip(BITMAP* target, BITMAP* const* pictures, const Scenery_item* items, int count,
                int32_t scroll);

// A layer's scroll position after one frame: one pixel further, or back to the start when the
// frame was the last of a mission (`stop` is 99).
void scroll_on(int32_t& scroll);

template <int N>
void draw_strip(BITMAP* target, BITMAP* const* pictures, const Scenery_item (&items)[N],
                int32_t scroll) {
  draw_strip(target, pictures, items, N, scroll);
}
