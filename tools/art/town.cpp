#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "palettes.h"
#include "part_map.h"
#include "paving.h"
#include "recipes.h"

// The town of mission 1: houses in gardens and blocks of flats, five plots scattered over 550
// pixels past the road (at x 70 to 350, 100 to 250 pixels apart), and the command building of
// the base, alone at the far end of the mission at x 8. The plots are as large as they can be
// without any two overlapping: 180 x 130 for the houses, 150 x 150 for the flats.

namespace {

// A gabled roof seen from above, its ridge along x (or along y when `ridge_down`): the slope
// facing the light is the brighter one, and rows of tiles run along the ridge.
void gable(Part_map& map, int left, int top, int right, int bottom, Rgb tiles, bool ridge_down) {
  const int mid = ridge_down ? (left + right) / 2 : (top + bottom) / 2;
  map.begin(lighter(tiles, 0.12), Finish::flat, 0.25);
  if (ridge_down) {
    rectfill(map.layer(), left, top, mid, bottom, map.ink());
  } else {
    rectfill(map.layer(), left, top, right, mid, map.ink());
  }
  map.begin(darker(tiles, 0.22), Finish::flat, 0.2);
  if (ridge_down) {
    rectfill(map.layer(), mid + 1, top, right, bottom, map.ink());
  } else {
    rectfill(map.layer(), left, mid + 1, right, bottom, map.ink());
  }
}

// Rows of tiles: a darker line every third pixel parallel to the ridge, on roof pixels only.
void tile_rows(BITMAP* sprite, int left, int top, int right, int bottom, bool ridge_down) {
  for (int y = top + 1; y < bottom; ++y) {
    for (int x = left + 1; x < right; ++x) {
      const int along = ridge_down ? x - left : y - top;
      if (along % 3 == 0 && !is_clear(sprite, x, y)) {
        const int c = getpixel(sprite, x, y);
        putpixel(sprite, x, y, colour(darker({getr(c), getg(c), getb(c)}, 0.15)));
      }
    }
  }
}

// A flat roof of one or more blocks, with a raised rim and gravel inside. The blocks are
// {left, top, right, bottom} rectangles that join into one roof.
void flat_roof(Part_map& map, std::initializer_list<std::array<int, 4>> blocks, Rgb roof) {
  map.begin(lighter(roof, 0.2), Finish::flat, 0.3);
  for (const auto& b : blocks) {
    rectfill(map.layer(), b[0], b[1], b[2], b[3], map.ink());
  }
  map.begin(roof, Finish::flat, 0.0);
  for (const auto& b : blocks) {
    rectfill(map.layer(), b[0] + 3, b[1] + 3, b[2] - 3, b[3] - 3, map.ink());
  }
}

void box(Part_map& map, int left, int top, int right, int bottom, Rgb c) {
  map.begin(c, Finish::flat, 0.3);
  rectfill(map.layer(), left, top, right, bottom, map.ink());
}

void bush(Part_map& map, int x, int y, int r, Rgb leaf) {
  map.begin(leaf, Finish::dome, 0.25);
  circlefill(map.layer(), x, y, r, map.ink());
}

// Lights, outlines and shadows the raised things of `map` and stands them on `ground`.
void raise(BITMAP* ground, Part_map& map, int depth) {
  BITMAP* thing = new_sprite(ground->w, ground->h);
  map.paint(thing, 0, 0, 0.0);
  outline_sprite(thing, base::edge);
  stand_on(ground, thing, depth, base::shadow);
  destroy_bitmap(thing);
}

// A lawn with a hedge round it.
void garden(BITMAP* sprite, int left, int top, int right, int bottom, uint32_t seed) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool hedge = x < left + 3 || x > right - 3 || y < top + 3 || y > bottom - 3;
      const bool corner = (x == left || x == right) && (y == top || y == bottom);
      if (corner) {
        continue;
      }
      const Rgb lawn = mix(base::grass_light, base::meadow, smooth_noise(x, y, 8, seed) * 0.5);
      Rgb c = hedge ? base::leaf : lawn;
      if (hedge && noise(x, y, seed) > 0.7) {
        c = base::leaf_deep;
      } else if (!hedge && (x + y) % 7 == 0) {
        c = darker(lawn, 0.06);  // mowing stripes
      }
      putpixel(sprite, x, y, colour(c));
    }
  }
}

}  // namespace

BITMAP* draw_building1() {
  // Four houses with tiled roofs in a hedged garden, a drive down the middle and shrubs.
  constexpr int w = 180;
  constexpr int h = 130;
  BITMAP* sprite = new_sprite(w, h);
  garden(sprite, 0, 0, w - 8, h - 8, 81);
  drop_shadow(sprite, 3, base::shadow);  // of the hedge, on the field
  concrete(sprite, 80, 3, 94, h - 11, base::concrete, 7, 82);
  Part_map map(w, h);
  struct House {
    int left, top, right, bottom;
    bool ridge_down;
    Rgb tiles;
  };
  const House houses[] = {
      {10, 12, 66, 46, false, base::roof_tiles},
      {106, 10, 148, 62, true, base::roof_tiles},
      {16, 66, 62, 100, false, darker(base::roof_tiles, 0.12)},
      {112, 80, 158, 108, false, base::roof_slate},
  };
  for (const House& house : houses) {
    gable(map, house.left, house.top, house.right, house.bottom, house.tiles, house.ridge_down);
  }
  box(map, 52, 16, 56, 21, base::concrete_dark);  // chimneys
  box(map, 114, 48, 118, 52, base::concrete_dark);
  bush(map, 158, 30, 7, base::leaf);
  bush(map, 156, 52, 5, base::leaf_light);
  bush(map, 72, 110, 5, base::leaf_light);
  bush(map, 14, 112, 4, base::leaf);
  raise(sprite, map, 5);
  for (const House& house : houses) {
    tile_rows(sprite, house.left, house.top, house.right, house.bottom, house.ridge_down);
  }
  return sprite;
}

BITMAP* draw_building2() {
  // An L-shaped block of flats round a paved yard with parking bays and two trees.
  constexpr int w = 150;
  constexpr int h = 150;
  BITMAP* sprite = new_sprite(w, h);
  concrete(sprite, 0, 0, w - 8, h - 8, base::concrete, 0, 91);
  for (int k = 0; k < 5; ++k) {
    vline(sprite, 64 + k * 14, 92, 132, colour(base::paint));
  }
  Part_map map(w, h);
  flat_roof(map, {{6, 6, 136, 50}, {6, 6, 52, 136}}, base::roof_slate);
  box(map, 20, 16, 34, 30, base::concrete);  // stair heads and machinery
  box(map, 76, 16, 84, 24, base::roof_steel);
  box(map, 90, 16, 98, 24, base::roof_steel);
  box(map, 112, 30, 124, 38, base::concrete);
  box(map, 18, 92, 30, 104, base::concrete);
  bush(map, 74, 68, 7, base::leaf);
  bush(map, 116, 70, 8, base::leaf_light);
  raise(sprite, map, 8);
  return sprite;
}

BITMAP* draw_building3() {
  // The command building of the base, the last thing the mission flies over: a walled yard,
  // a long block with two wings and the enemy's star on its roof, a radar dome, a helipad, a
  // gate with its guard post and two lorries parked by it. At 300 x 220 it fills the left half of
  // the last screens.
  constexpr int w = 300;
  constexpr int h = 220;
  BITMAP* sprite = new_sprite(w, h);
  concrete(sprite, 0, 0, w - 12, h - 12, base::concrete, 25, 101);
  // The helipad: a dark disc with a yellow ring and an H.
  const int hx = 236;
  const int hy = 160;
  circlefill(sprite, hx, hy, 26, colour(base::asphalt));
  circle(sprite, hx, hy, 23, colour(base::paint_yellow));
  rectfill(sprite, hx - 9, hy - 11, hx - 6, hy + 11, colour(base::paint));
  rectfill(sprite, hx + 6, hy - 11, hx + 9, hy + 11, colour(base::paint));
  rectfill(sprite, hx - 5, hy - 1, hx + 5, hy + 2, colour(base::paint));
  Part_map map(w, h);
  map.begin(base::wall, Finish::flat, 0.3);  // the perimeter wall
  rect(map.layer(), 2, 2, w - 14, h - 14, map.ink());
  rect(map.layer(), 3, 3, w - 15, h - 15, map.ink());
  rectfill(map.layer(), 114, h - 15, 146, h - 14, 0);    // the gate
  box(map, 150, h - 26, 158, h - 18, base::roof_tiles);  // and its guard post
  flat_roof(map, {{20, 20, 196, 70}, {20, 20, 72, 176}, {144, 20, 196, 128}}, base::roof_slate);
  box(map, 30, 130, 50, 150, base::concrete);
  box(map, 156, 28, 168, 36, base::roof_steel);
  box(map, 174, 28, 186, 36, base::roof_steel);
  box(map, 156, 100, 184, 118, base::concrete);
  map.begin({224, 224, 218}, Finish::dome, 0.25);  // the radar dome on its plinth
  circlefill(map.layer(), 244, 58, 22, map.ink());
  raise(sprite, map, 10);
  // The star, painted on the roof of the long block.
  std::vector<int> points;
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? 20 : 8;
    const double a = -M_PI / 2 + k * M_PI / 5;
    points.push_back(108 + static_cast<int>(std::lround(r * std::cos(a))));
    points.push_back(46 + static_cast<int>(std::lround(r * std::sin(a))));
  }
  polygon(sprite, 10, points.data(), colour(base::enemy.wing));
  // Lorries parked by the gate.
  for (int y : {h - 74, h - 48}) {
    BITMAP* lorry = army_lorry();
    BITMAP* parked = new_sprite(w, h);
    blit(lorry, parked, 0, 0, 166, y, lorry->w, lorry->h);
    stand_on(sprite, parked, 2, base::shadow);
    destroy_bitmap(parked);
    destroy_bitmap(lorry);
  }
  return sprite;
}
