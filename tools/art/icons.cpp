#include "icons.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "catalogue.h"
#include "platform/png_picture.h"
#include "platform/safe_file.h"

namespace {

BITMAP* draw_jet() {
  for (int p = 0; p < catalogue_size; ++p) {
    if (std::strcmp(catalogue[p].file_name, "pa_fighter.bmp") == 0) {
      return catalogue[p].draw();
    }
  }
  return nullptr;
}

// The jet in a square of `size`, with a little room round it. Each pixel of the icon averages
// the jet's pixels that fall on it (coverage included), so that small icons stay smooth and large
// ones keep the pixel art's blocks.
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

}  // namespace

bool write_icons(const std::string& folder) {
  BITMAP* jet = draw_jet();
  if (jet == nullptr) {
    return false;
  }
  bool written = true;
  for (int size : icon_sizes) {
    const std::string path = folder + "/velmo-" + std::to_string(size) + ".png";
    if (!replace_file(path, png_bytes_rgba(icon_of(jet, size), size, size))) {
      std::fprintf(stderr, "velmo-art: cannot write %s\n", path.c_str());
      written = false;
    }
  }
  destroy_bitmap(jet);
  return written;
}
