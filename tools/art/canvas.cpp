/*
 * Builds the sprites pixel by pixel, with mask pink standing for transparent. new_sprite starts a
 * picture all pink, is_clear reads the shape back from it, and the outline and shadow passes work
 * out their masks before they write a pixel. Colours are mixed as Rgb and packed by colour();
 * makecol and create_bitmap both follow Allegro's current colour depth, so that must be set first
 * and stay the same. The noise functions keep no state: equal arguments give equal values.
 */
#include "canvas.h"

#include <cmath>
#include <vector>

int colour(Rgb c) {
  return makecol(c.r, c.g, c.b);
}

// Each channel is rounded to the nearest integer, so 100 to 200 at t = 0.25 gives 125. t is not
// clamped: outside 0..1 a channel can leave 0..255.
Rgb mix(Rgb a, Rgb b, double t) {
  auto blend = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return {blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b)};
}

Rgb lighter(Rgb c, double t) {
  return mix(c, {255, 255, 255}, t);
}

Rgb darker(Rgb c, double t) {
  return mix(c, {0, 0, 0}, t);
}

BITMAP* new_sprite(int w, int h) {
  BITMAP* sprite = create_bitmap(w, h);
  clear_to_color(sprite, colour(mask_pink));
  return sprite;
}

bool is_clear(BITMAP* sprite, int x, int y) {
  if (x < 0 || y < 0 || x >= sprite->w || y >= sprite->h) {
    return true;
  }
  return getpixel(sprite, x, y) == colour(mask_pink);
}

void vertical_gradient(BITMAP* target, int left, int top, int right, int bottom, Rgb from, Rgb to) {
  const int rows = bottom - top;
  for (int y = top; y <= bottom; ++y) {
    // A single row has no height to divide by, so it takes `from` whole.
    const double t = rows > 0 ? static_cast<double>(y - top) / rows : 0.0;
    hline(target, left, y, right, colour(mix(from, to, t)));
  }
}

void big_text(BITMAP* target, const char* text, int x, int y, int scale, Rgb ink) {
  const int w = text_length(font, text);
  const int h = text_height(font);
  BITMAP* small = new_sprite(w, h);
  // Background -1 leaves the pink round the letters, which the masked stretch then skips, so only
  // the ink reaches the target.
  textout_ex(small, font, text, 0, 0, colour(ink), -1);
  masked_stretch_blit(small, target, 0, 0, w, h, x, y, w * scale, h * scale);
  destroy_bitmap(small);
}

void big_text_centred(BITMAP* target, const char* text, int centre_x, int y, int scale, Rgb ink) {
  big_text(target, text, centre_x - text_length(font, text) * scale / 2, y, scale, ink);
}

void outline_sprite(BITMAP* sprite, Rgb edge) {
  const int ink = colour(edge);
  // Solidity is recorded before anything is drawn; read live, each outline pixel would count as
  // solid and the edge would run on to the right and down.
  std::vector<bool> solid(static_cast<size_t>(sprite->w * sprite->h));
  for (int y = 0; y < sprite->h; ++y) {
    for (int x = 0; x < sprite->w; ++x) {
      solid[static_cast<size_t>(y * sprite->w + x)] = !is_clear(sprite, x, y);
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
      // Only the four direct neighbours count, so a shape's outer corners stay open.
      if (is_solid(x - 1, y) || is_solid(x + 1, y) || is_solid(x, y - 1) || is_solid(x, y + 1)) {
        putpixel(sprite, x, y, ink);
      }
    }
  }
}

uint32_t hash_at(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9e3779b9u;
  h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xc2b2ae35u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

double noise(int x, int y, uint32_t seed) {
  // 24 bits over 2 to the 24th: the largest value is 16777215 / 16777216, just under 1.
  return (hash_at(x, y, seed) & 0xffffffu) / static_cast<double>(0x1000000);
}

double smooth_noise(double x, double y, double cell, uint32_t seed) {
  const double gx = x / cell;
  const double gy = y / cell;
  // Floor, not a plain cast, keeps the fraction in 0..1 for negative coordinates too: x = -5 with
  // cell 10 gives x0 = -1 and a fraction of 0.5.
  const int x0 = static_cast<int>(std::floor(gx));
  const int y0 = static_cast<int>(std::floor(gy));
  // Smoothstep between the four lattice values.
  auto ease = [](double t) { return t * t * (3.0 - 2.0 * t); };
  const double tx = ease(gx - x0);
  const double ty = ease(gy - y0);
  const double top = noise(x0, y0, seed) * (1 - tx) + noise(x0 + 1, y0, seed) * tx;
  const double bottom = noise(x0, y0 + 1, seed) * (1 - tx) + noise(x0 + 1, y0 + 1, seed) * tx;
  return top * (1 - ty) + bottom * ty;
}

namespace {

// Where `thing` casts its shadow: clear pixels with a solid one up to `depth` steps up-left.
std::vector<bool> shadow_of(BITMAP* thing, int depth) {
  std::vector<bool> cast(static_cast<size_t>(thing->w * thing->h));
  for (int y = 0; y < thing->h; ++y) {
    for (int x = 0; x < thing->w; ++x) {
      if (!is_clear(thing, x, y)) {
        continue;
      }
      for (int k = 1; k <= depth; ++k) {
        if (!is_clear(thing, x - k, y - k)) {
          cast[static_cast<size_t>(y * thing->w + x)] = true;
          break;
        }
      }
    }
  }
  return cast;
}

// Shadows are see-through: a checkerboard of shade over open ground, so a shadow darkens
// whatever the frame has drawn under the picture (the field, a ground patch, the road).
bool in_shade(int x, int y) {
  return (x + y) % 2 == 0;
}

}  // namespace

void drop_shadow(BITMAP* sprite, int depth, Rgb shade) {
  const std::vector<bool> cast = shadow_of(sprite, depth);
  for (int y = 0; y < sprite->h; ++y) {
    for (int x = 0; x < sprite->w; ++x) {
      if (cast[static_cast<size_t>(y * sprite->w + x)] && in_shade(x, y)) {
        putpixel(sprite, x, y, colour(shade));
      }
    }
  }
}

void stand_on(BITMAP* ground, BITMAP* thing, int depth, Rgb open_shade) {
  const std::vector<bool> cast = shadow_of(thing, depth);
  for (int y = 0; y < thing->h; ++y) {
    for (int x = 0; x < thing->w; ++x) {
      if (!cast[static_cast<size_t>(y * thing->w + x)]) {
        continue;
      }
      if (!is_clear(ground, x, y)) {
        // Covered ground is darkened at every shadow pixel, with no checkerboard: a channel of 200
        // becomes 130.
        const int g = getpixel(ground, x, y);
        putpixel(ground, x, y, colour(darker({getr(g), getg(g), getb(g)}, 0.35)));
      } else if (in_shade(x, y)) {
        putpixel(ground, x, y, colour(open_shade));
      }
    }
  }
  masked_blit(thing, ground, 0, 0, 0, 0, thing->w, thing->h);
}

double dither(int x, int y) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The table holds 0 to 15 once each, so thresholds run from 0.03125 to 0.96875 and never reach 0
  // or 1. The masks repeat it every four pixels: (5, 2) reads row 2, column 1, which is 11, giving
  // 0.71875.
  return (bayer[y & 3][x & 3] + 0.5) / 16.0;
}
