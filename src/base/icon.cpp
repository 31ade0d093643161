/*
 * Resamples a picture into a square icon: each icon pixel averages the 64 sample points that fall
 * in it, and the share of them that hits the jet becomes its coverage.
 */
#include "base/icon.h"

#include <allegro.h>

#include <algorithm>

std::vector<unsigned char> icon_of(BITMAP* jet, int size) {
  const int side = std::max(jet->w, jet->h) + 4;
  const int left = (side - jet->w) / 2;
  const int top = (side - jet->h) / 2;
  const int mask = bitmap_mask_color(jet);
  // Each icon pixel samples a grid of points of the square.
  constexpr int grid = 8;
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double red = 0;
      double green = 0;
      double blue = 0;
      int covered = 0;
      for (int gy = 0; gy < grid; ++gy) {
        for (int gx = 0; gx < grid; ++gx) {
          // Cut to int before `left` is taken off: a point at -0.5 would otherwise become 0 and
          // count as the jet. For a 32 x 32 jet and size 18, side is 36, and x = 1, gx = 0 gives
          // 2.125, so 2 - 2 = column 0.
          const int sx = static_cast<int>((x + (gx + 0.5) / grid) * side / size) - left;
          const int sy = static_cast<int>((y + (gy + 0.5) / grid) * side / size) - top;
          if (sx < 0 || sy < 0 || sx >= jet->w || sy >= jet->h) {
            continue;
          }
          const int colour = getpixel(jet, sx, sy);
          if (colour == mask) {
            continue;
          }
          red += getr(colour);
          green += getg(colour);
          blue += getb(colour);
          ++covered;
        }
      }
      unsigned char* pixel = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      // With no hits the pixel keeps its zeros, which also avoids dividing by zero; 32 hits give
      // coverage 127.
      if (covered > 0) {
        pixel[0] = static_cast<unsigned char>(red / covered + 0.5);
        pixel[1] = static_cast<unsigned char>(green / covered + 0.5);
        pixel[2] = static_cast<unsigned char>(blue / covered + 0.5);
        pixel[3] = static_cast<unsigned char>(255 * covered / (grid * grid));
      }
    }
  }
  return rgba;
}
