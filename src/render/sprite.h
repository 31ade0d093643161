#pragma once

#include <allegro.h>

#include <algorithm>

#include "render/run_length_copies.h"

// Draws the whole of `picture` with its top-left corner at (x, y) of `target`, leaving the magic
// pink of the picture transparent. Whatever falls outside the target is clipped.
inline void draw_at(BITMAP* target, BITMAP* picture, int x, int y) {
  // Wholly clipped away, as the library would find first: most of what a frame draws (parked
  // munitions, waves and enemies far above the screen) need not be looked up at all.
  if (target->clip && (x >= target->cr || y >= target->cb || x + picture->w <= target->cl ||
                       y + picture->h <= target->ct)) {
    return;
  }
  if (RLE_SPRITE* copy = run_length_copy_of(picture)) {
    // The run-length copy clipped at the top walks every run above the clip first. Where only a
    // sliver is left to draw under many rows (a remembered frame's new top row), the masked copy
    // of the sliver alone draws the same pixels for less: measured, when there are fewer than
    // sixteen pixels to draw for each row skipped.
    const int skipped = target->ct - y;
    if (!target->clip || skipped <= 0) {
      draw_rle_sprite(target, copy, x, y);
      return;
    }
    const int rows = std::min(y + picture->h, target->cb) - target->ct;
    const int columns = std::min(x + picture->w, target->cr) - std::max(x, target->cl);
    if (rows * columns >= skipped * 16) {
      draw_rle_sprite(target, copy, x, y);
      return;
    }
  }
  masked_blit(picture, target, 0, 0, x, y, picture->w, picture->h);
}
