#include <algorithm>
#include <cmath>

#include "palettes.h"
#include "part_map.h"
#include "recipes.h"

// Mission 1's ground patch. The frame scatters a hundred copies of it over the whole flight,
// fifteen to twenty on a screen, overlapping. So it is large and irregular, a piece of
// countryside rather than an object: rough grass, a meadow, a spot of bare earth and a few
// bushes. Its rim thins out pixel by pixel into the field's own green, so copies melt into the
// field and into one another, and no copy shows where it ends.

namespace {

constexpr int patch_w = 200;
constexpr int patch_h = 272;
constexpr uint32_t seed = 31;

// The patch is the union of a few overlapping ovals, made ragged by noise.
struct Lobe {
  double x, y, rx, ry;
};
constexpr Lobe lobes[] = {
    {100, 136, 80, 120}, {70, 70, 56, 62}, {128, 200, 58, 66}, {54, 160, 44, 72}, {146, 92, 42, 64},
};

// How far inside the patch a pixel lies: 0 on its rim, 1 in the middle of a lobe, below 0
// outside.
double depth_at(int x, int y) {
  double depth = -1.0;
  for (const Lobe& lobe : lobes) {
    const double dx = (x - lobe.x) / lobe.rx;
    const double dy = (y - lobe.y) / lobe.ry;
    depth = std::max(depth, 1.0 - std::sqrt(dx * dx + dy * dy));
  }
  return depth + (smooth_noise(x, y, 13, seed) - 0.5) * 0.5 +
         (smooth_noise(x, y, 5, seed + 1) - 0.5) * 0.16;
}

// The width of the rim, in depth, over which the patch thins out into the field.
constexpr double rim = 0.3;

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
constexpr Lobe earth_spots[] = {{112, 96, 18, 10}, {70, 184, 12, 8}, {150, 150, 9, 6}};

bool earth_at(int x, int y) {
  for (const Lobe& spot : earth_spots) {
    const double dx = (x - spot.x) / spot.rx;
    const double dy = (y - spot.y) / spot.ry;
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

// Small bushes, where the grass is rank; each a few round clumps of leaves.
struct Bush {
  int x, y, r;
};
constexpr Bush bushes[] = {
    {56, 58, 6},   {64, 54, 4},   {136, 204, 7}, {146, 212, 4}, {38, 150, 4},
    {156, 108, 5}, {100, 234, 4}, {108, 136, 3}, {94, 34, 3},
};

void add_bushes(BITMAP* patch) {
  BITMAP* thing = new_sprite(patch->w, patch->h);
  Part_map map(patch->w, patch->h);
  int n = 0;
  for (const Bush& bush : bushes) {
    map.begin(n++ % 2 == 0 ? base::leaf : base::leaf_light, Finish::dome, 0.25);
    circlefill(map.layer(), bush.x, bush.y, bush.r, map.ink());
    circlefill(map.layer(), bush.x + bush.r - 1, bush.y + bush.r / 2, bush.r - 1, map.ink());
    circlefill(map.layer(), bush.x - bush.r / 2, bush.y + bush.r - 1, bush.r - 2, map.ink());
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
      if (depth < rim) {
        // Toward the field's green, so the rim is neither a halo nor a dark ring.
        c = mix(c, base::ground, 0.6 * (1.0 - depth / rim));
      }
      putpixel(patch, x, y, colour(c));
    }
  }
  add_bushes(patch);
  return patch;
}
