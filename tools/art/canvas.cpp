#include "canvas.h"

#include <cstring>
#include <vector>

int colour(Rgb c) {
  return makecol(c.r, c.g, c.b);
}

Rgb mix(Rgb a, Rgb b, double t) {
  auto blend = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
  return {blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b)};
}

void vertical_gradient(BITMAP* target, int left, int top, int right, int bottom, Rgb from, Rgb to) {
  const int rows = bottom - top;
  for (int y = top; y <= bottom; ++y) {
    const double t = rows > 0 ? static_cast<double>(y - top) / rows : 0.0;
    hline(target, left, y, right, colour(mix(from, to, t)));
  }
}

void fill_polygon(BITMAP* target, std::initializer_list<int> points, Rgb fill) {
  std::vector<int> corners(points);
  polygon(target, static_cast<int>(corners.size() / 2), corners.data(), colour(fill));
}

void big_text(BITMAP* target, const char* text, int x, int y, int scale, Rgb ink) {
  const int w = text_length(font, text);
  const int h = text_height(font);
  BITMAP* small = create_bitmap(w, h);
  clear_to_color(small, colour(mask_pink));
  textout_ex(small, font, text, 0, 0, colour(ink), -1);
  masked_stretch_blit(small, target, 0, 0, w, h, x, y, w * scale, h * scale);
  destroy_bitmap(small);
}

void big_text_centred(BITMAP* target, const char* text, int centre_x, int y, int scale, Rgb ink) {
  big_text(target, text, centre_x - text_length(font, text) * scale / 2, y, scale, ink);
}

void outline_sprite(BITMAP* sprite, Rgb edge) {
  const int pink = colour(mask_pink);
  const int ink = colour(edge);
  std::vector<bool> solid(static_cast<size_t>(sprite->w * sprite->h));
  for (int y = 0; y < sprite->h; ++y) {
    for (int x = 0; x < sprite->w; ++x) {
      solid[static_cast<size_t>(y * sprite->w + x)] = getpixel(sprite, x, y) != pink;
    }
  }
  auto is_solid = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < sprite->w && y < sprite->h &&
           solid[static_cast<size_t>(y * sprite->w + x)];
  };
  for (int y = 0; y < sprite->h; ++y) {
    for (int x = 0; x < sprite->w; ++x) {
      if (is_solid(x, y)) {
        continue;
      }
      if (is_solid(x - 1, y) || is_solid(x + 1, y) || is_solid(x, y - 1) || is_solid(x, y + 1)) {
        putpixel(sprite, x, y, ink);
      }
    }
  }
}
