#include <cmath>
#include <vector>

#include "palettes.h"
#include "part_map.h"
#include "recipes.h"

// Mission 1's woods: two kinds, placed in groups near the start of the mission, so that
// neighbouring pictures grow into one forest.

namespace {

// A crown seen from above, in picture pixels.
struct Crown {
  int x, y, r;
  Rgb leaf;
};

// A leafy crown: a disc with lobes round its rim.
void leafy_crown(Part_map& map, const Crown& c, uint32_t seed) {
  map.begin(c.leaf, Finish::dome, 0.25);
  circlefill(map.layer(), c.x, c.y, c.r - 2, map.ink());
  const int lobes = 6 + c.r / 4;
  for (int k = 0; k < lobes; ++k) {
    const double a = (k + 0.4 * noise(k, c.x, seed)) * 2 * M_PI / lobes;
    const int lr = std::max(2, c.r / 3 + static_cast<int>(noise(k, c.y, seed) * 2));
    const double reach = c.r - lr * 0.7;
    circlefill(map.layer(), c.x + static_cast<int>(std::lround(reach * std::cos(a))),
               c.y + static_cast<int>(std::lround(reach * std::sin(a))), lr, map.ink());
  }
}

// A conifer seen from above: a star of drooping branches round the trunk.
void conifer_crown(Part_map& map, const Crown& c, uint32_t seed) {
  for (int layer = 0; layer < 2; ++layer) {
    const double outer = layer == 0 ? c.r : c.r * 0.6;
    const int points = layer == 0 ? 15 : 10;
    const double turn = noise(c.x, c.y + layer, seed) * 2 * M_PI;
    std::vector<int> corners;
    for (int k = 0; k < 2 * points; ++k) {
      const double r = k % 2 == 0 ? outer : outer * 0.8;
      const double a = turn + k * M_PI / points;
      corners.push_back(c.x + static_cast<int>(std::lround(r * std::cos(a))));
      corners.push_back(c.y + static_cast<int>(std::lround(r * std::sin(a))));
    }
    map.begin(layer == 0 ? c.leaf : lighter(c.leaf, 0.15), Finish::dome, 0.25);
    polygon(map.layer(), points * 2, corners.data(), map.ink());
  }
}

// Darker speckles of foliage inside the crowns, so they read as leaves and not as balls.
void foliage(BITMAP* sprite, uint32_t seed) {
  for (int y = 0; y < sprite->h; ++y) {
    for (int x = 0; x < sprite->w; ++x) {
      if (is_clear(sprite, x, y)) {
        continue;
      }
      const double n = smooth_noise(x, y, 2.5, seed);
      if (n > 0.68) {
        const int c = getpixel(sprite, x, y);
        putpixel(sprite, x, y, colour(darker({getr(c), getg(c), getb(c)}, 0.22)));
      }
    }
  }
}

BITMAP* wood(int w, int h, const std::vector<Crown>& crowns, bool conifers, uint32_t seed) {
  BITMAP* sprite = new_sprite(w, h);
  Part_map map(w, h);
  for (const Crown& c : crowns) {
    if (conifers) {
      conifer_crown(map, c, seed);
    } else {
      leafy_crown(map, c, seed);
    }
  }
  map.paint(sprite, 0, 0, 0.1);
  foliage(sprite, seed + 1);
  outline_sprite(sprite, base::edge);
  drop_shadow(sprite, 5, base::shadow);
  return sprite;
}

}  // namespace

BITMAP* draw_tree1() {
  // A clump of broad-leaved trees. The pictures stand 70 to 110 pixels apart, so at 96 x 84
  // they overlap their neighbours and close into a wood.
  const std::vector<Crown> crowns = {
      {22, 22, 14, base::leaf}, {50, 16, 13, base::leaf_light},
      {74, 26, 14, base::leaf}, {16, 50, 12, base::leaf_light},
      {40, 44, 16, base::leaf}, {68, 52, 14, base::leaf_light},
      {32, 68, 11, base::leaf}, {56, 72, 9, base::leaf},
  };
  return wood(96, 84, crowns, false, 41);
}

BITMAP* draw_tree2() {
  // A stand of conifers, taller than wide, which fills the gap beside the first clump.
  const std::vector<Crown> crowns = {
      {20, 18, 13, base::pine}, {48, 16, 12, base::pine}, {32, 40, 15, base::pine},
      {56, 44, 11, base::pine}, {18, 62, 12, base::pine}, {44, 70, 14, base::pine},
      {28, 88, 9, base::pine},
  };
  return wood(72, 100, crowns, true, 53);
}
