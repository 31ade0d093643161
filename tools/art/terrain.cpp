#include <algorithm>
#include <cmath>

#include "palettes.h"
#include "part_map.h"
#include "recipes.h"

// Mission 1's ground patch. The frame scatters a hundred copies of it over the whole flight,
// fifteen to twenty on a screen, overlapping. So it is large and irregular, a piece of
// countryside rather than an object: rough grass, a meadow, a spot of bare earth and a few
// bushes. Its rim turns toward the field's own green and thins out pixel by pixel, so copies
// melt into the field and into one another, and no copy shows where it ends.

namespace {

constexpr int patch_w = 216;
constexpr int patch_h = 180;
constexpr uint32_t seed = 31;

// The patch is a ragged, rounded oblong that fills most of its picture: the frame draws all
// hundred copies in every frame, and each costs drawing time for its whole box, so little of
// the box is left empty. Returns how far inside the patch a pixel lies: 0 on its rim, 1 in its
// middle, below 0 outside.
double depth_at(int x, int y) {
  const double dx = std::abs(x - (patch_w - 1) / 2.0) / (patch_w / 2.0);
  const double dy = std::abs(y - (patch_h - 1) / 2.0) / (patch_h / 2.0);
  const double shape = 1.0 - std::cbrt(dx * dx * dx + dy * dy * dy) +
                       (smooth_noise(x, y, 17, seed) - 0.5) * 0.5 +
                       (smooth_noise(x, y, 5, seed + 1) - 0.5) * 0.12;
  // Where the shape reaches the side of the box it frays out over a ragged stretch instead,
  // so that no copy shows a straight edge.
  const int side = std::min({x, y, patch_w - 1 - x, patch_h - 1 - y});
  return std::min(shape, (side - 2 - 14 * smooth_noise(x, y, 12, seed + 13)) / 10.0);
}

// Over the outer part of its rim the patch turns toward the field's green, and over the last
// stretch it breaks up into single pixels.
constexpr double soft = 0.3;
constexpr double rim = 0.08;

// A place in the patch, as fractions of its width and height.
struct Spot {
  double x, y;
  int rx, ry;
};

// Grass: dark where it grows rank, pale where it is a dry meadow, in short upright blades that
// catch the light at their tips.
Rgb grass_at(int x, int y) {
  const double lie = smooth_noise(x, y, 22, seed + 2) * 0.7 + smooth_noise(x, y, 7, seed + 3) * 0.3;
  Rgb c = lie < 0.3    ? base::grass_dark
          : lie < 0.6  ? mix(base::grass_dark, base::grass_light, (lie - 0.3) / 0.3)
          : lie < 0.68 ? mix(base::grass_light, base::meadow, (lie - 0.6) / 0.08)
                       : mix(base::meadow, base::hay, std::min(1.0, (lie - 0.68) / 0.4));
  // A blade is three pixels tall; blades stand in staggered rows.
  const int stagger = static_cast<int>(hash_at(x, 0, seed + 4) % 3);
  const int along = (y + stagger) % 3;
  const double blade = noise(x, (y + stagger) / 3, seed + 5);
  if (blade > 0.55) {
    c = along == 0 ? lighter(c, 0.16) : along == 2 ? darker(c, 0.14) : c;
  } else if (blade < 0.18) {
    c = darker(c, 0.18);
  }
  if (lie > 0.6 && noise(x, y, seed + 6) > 0.985) {
    c = noise(x, y, seed + 7) > 0.5 ? base::flower : Rgb{240, 240, 226};
  }
  return c;
}

// Bare earth where the grass is worn through: a few ragged spots.
constexpr Spot earth_spots[] = {{0.55, 0.36, 18, 10}, {0.34, 0.68, 12, 8}, {0.74, 0.58, 9, 6}};

bool earth_at(int x, int y) {
  for (const Spot& spot : earth_spots) {
    const double dx = (x - spot.x * patch_w) / spot.rx;
    const double dy = (y - spot.y * patch_h) / spot.ry;
    if (dx * dx + dy * dy + (smooth_noise(x, y, 4, seed + 8) - 0.5) * 0.9 < 1.0) {
      return true;
    }
  }
  return false;
}

Rgb earth_colour(int x, int y) {
  Rgb c = mix(base::soil, base::soil_light, smooth_noise(x, y, 4, seed + 9));
  const double grain = noise(x, y, seed + 10);
  if (grain > 0.93) {
    c = base::concrete;  // a pebble
  } else if (grain < 0.12) {
    c = darker(c, 0.2);
  } else if (grain > 0.8) {
    c = base::grass_dark;  // a tuft still standing
  }
  return c;
}

// Small bushes, each a few round clumps of leaves (rx is the size).
constexpr Spot bushes[] = {
    {0.28, 0.22, 6, 0}, {0.32, 0.2, 4, 0}, {0.68, 0.76, 7, 0},
    {0.73, 0.79, 4, 0}, {0.2, 0.55, 4, 0}, {0.78, 0.38, 5, 0},
    {0.5, 0.86, 4, 0},  {0.54, 0.5, 3, 0}, {0.46, 0.14, 3, 0},
};

void add_bushes(BITMAP* patch) {
  BITMAP* thing = new_sprite(patch->w, patch->h);
  Part_map map(patch->w, patch->h);
  int n = 0;
  for (const Spot& bush : bushes) {
    const int x = static_cast<int>(bush.x * patch_w);
    const int y = static_cast<int>(bush.y * patch_h);
    const int r = bush.rx;
    map.begin(n++ % 2 == 0 ? base::leaf : base::leaf_light, Finish::dome, 0.25);
    circlefill(map.layer(), x, y, r, map.ink());
    circlefill(map.layer(), x + r - 1, y + r / 2, r - 1, map.ink());
    circlefill(map.layer(), x - r / 2, y + r - 1, r - 2, map.ink());
  }
  map.paint(thing, 0, 0, 0.0);
  outline_sprite(thing, base::edge);
  stand_on(patch, thing, 3, base::shadow);
  destroy_bitmap(thing);
}

}  // namespace

BITMAP* draw_terrain() {
  BITMAP* patch = new_sprite(patch_w, patch_h);
  for (int y = 1; y < patch_h - 1; ++y) {
    for (int x = 1; x < patch_w - 1; ++x) {
      const double depth = depth_at(x, y);
      // The rim: fewer and fewer pixels of the patch toward the outside, in a scatter rather
      // than a regular pattern, so it reads as grass and not as a screen.
      if (depth <= 0 || (depth < rim && noise(x, y, seed + 11) > depth / rim)) {
        continue;
      }
      Rgb c = earth_at(x, y) ? earth_colour(x, y) : grass_at(x, y);
      if (depth < soft) {
        // Toward the field's green, so the rim is neither a halo nor a dark ring.
        c = mix(c, base::ground, 0.5 * (1.0 - depth / soft));
      }
      putpixel(patch, x, y, colour(c));
    }
  }
  add_bushes(patch);
  return patch;
}
