/*
 * Fills rectangles with noise-varied ground colours and lays dashed lines over them. Right and
 * bottom edges are inclusive throughout, and each pixel's noise depends on its position and the
 * seed, with seed + 1 giving the grain a pattern separate from the broad patches.
 */
#include "paving.h"
#include <algorithm>

#include "palettes.h"

void concrete(BITMAP* target, int left, int top, int right, int bottom, Rgb base, int joint,
              uint32_t seed) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool corner = (x == left || x == right) && (y == top || y == bottom);
      if (corner) {
        continue;
      }
      Rgb c = mix(base, darker(base, 0.12), smooth_noise(x, y, 7, seed));
      if (noise(x, y, seed + 1) > 0.92) {
        c = darker(c, 0.08);
      }
      // Testing joint first avoids a modulo by zero. Joints count from the rectangle's own corner:
      // with left = 0 and joint = 10 they fall at x = 10, 20 and so on, and the first row and
      // column have none.
      const bool seam =
          joint > 0 && ((x - left) % joint == 0 || (y - top) % joint == 0) && x != left && y != top;
      putpixel(target, x, y, colour(seam ? darker(base, 0.2) : c));
    }
  }
}

void asphalt(BITMAP* target, int left, int top, int right, int bottom, uint32_t seed) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      Rgb c = mix(base::asphalt, darker(base::asphalt, 0.18), smooth_noise(x, y, 11, seed));
      const double grain = noise(x, y, seed + 1);
      if (grain > 0.9) {
        c = lighter(c, 0.1);
      } else if (grain < 0.08) {
        c = darker(c, 0.12);
      }
      putpixel(target, x, y, colour(c));
    }
  }
}

void dashes_down(BITMAP* target, int x, int top, int bottom, int width, int on, int off, Rgb c) {
  // The sum on + off must be positive or the loop would not advance. With top = 0, on = 24 and off
  // = 16, dashes cover 0 to 23, then 40 to 63, the last cut at bottom.
  for (int y = top; y <= bottom; y += on + off) {
    rectfill(target, x, y, x + width - 1, std::min(bottom, y + on - 1), colour(c));
  }
}

void dashes_across(BITMAP* target, int y, int left, int right, int width, int on, int off, Rgb c) {
  for (int x = left; x <= right; x += on + off) {
    rectfill(target, x, y, std::min(right, x + on - 1), y + width - 1, colour(c));
  }
}
