#pragma once

#include <allegro.h>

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
    draw_rle_sprite(target, copy, x, y);
    return;
  }
  masked_blit(picture, target, 0, 0, x, y, picture->w, picture->h);
}
