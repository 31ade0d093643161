#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "palettes.h"
#include "part_map.h"
#include "recipes.h"

// The islands of mission 2, seven pictures placed fourteen times between x 20 and 320. Each is
// land in a ring of shallow water that fades into the sea, a surf line, a sandy rim and a
// jungle or rocky heart, its relief lit from the top-left. Their heights keep every island clear
// of the next one placed below it (the closest pair, islands 5 and 6, are 200 pixels apart).

namespace {

// A lump of land, `lift` times as high as it is wide; with a negative `lift`, a bay or a
// lagoon cut out of the land.
struct Blob {
  double x, y, rx, ry;
  double lift = 1.0;
};

struct Island {
  int w, h;
  std::vector<Blob> blobs;
  int beach;    // width of the sand, in pixels
  double rock;  // relief above this height is bare rock (0: none)
  int palms;    // palms along the beach
  uint32_t seed;
};

constexpr int shallows_w = 9;

// The jungle's canopy: round tree crowns on a jittered grid, each lit on its top-left side,
// with dark gaps between them. Returns how lit the crown over (x, y) is, -1..1, or a value
// below -1 in a gap.
double canopy(int x, int y, uint32_t seed) {
  constexpr int cell = 7;
  double best = -2.0;
  double nearest = 1e9;
  const int gx = x / cell;
  const int gy = y / cell;
  for (int cy = gy - 1; cy <= gy + 1; ++cy) {
    for (int cx = gx - 1; cx <= gx + 1; ++cx) {
      const double px = cx * cell + noise(cx, cy, seed) * cell;
      const double py = cy * cell + noise(cx, cy, seed + 1) * cell;
      const double r = 3.5 + noise(cx, cy, seed + 2) * 2.0;
      const double dx = (x - px) / r;
      const double dy = (y - py) / r;
      const double d2 = dx * dx + dy * dy;
      if (d2 < 1.0 && d2 < nearest) {
        nearest = d2;
        best = -(dx + dy) * 0.7;
      }
    }
  }
  return best;
}

// A palm seen from above: fronds fanning out from the crown, lit on their upper-left side,
// their shadow on the sand down-right of them.
void palm(BITMAP* sprite, int x, int y, uint32_t seed) {
  constexpr int fronds = 6;
  constexpr int length = 6;
  const double turn = noise(x, y, seed) * M_PI;
  auto frond = [&](int k, int r, int shift, Rgb c) {
    const double a = turn + k * 2 * M_PI / fronds;
    putpixel(sprite, x + shift + static_cast<int>(std::lround(r * std::cos(a))),
             y + shift + static_cast<int>(std::lround(r * std::sin(a) + r * r * 0.05)), colour(c));
  };
  for (int k = 0; k < fronds; ++k) {
    for (int r = 2; r <= length; ++r) {
      frond(k, r, 2, isles::sand_dark);
    }
  }
  for (int k = 0; k < fronds; ++k) {
    const double a = turn + k * 2 * M_PI / fronds;
    const Rgb leaf = std::cos(a) + std::sin(a) < 0 ? isles::jungle_light : isles::jungle;
    for (int r = 1; r <= length; ++r) {
      frond(k, r, 0, r == length ? isles::jungle_deep : leaf);
    }
  }
  putpixel(sprite, x, y, colour(isles::palm_trunk));
}

// Per-pixel maps of an island picture, row by row.
template <typename T>
struct Grid {
  int w, h;
  std::vector<T> cells;
  Grid(int w_, int h_, T fill = T()) : w(w_), h(h_), cells(static_cast<size_t>(w_ * h_), fill) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  T operator()(int x, int y) const { return cells[static_cast<size_t>(y * w + x)]; }
  auto operator()(int x, int y) -> decltype(cells[0]) {
    return cells[static_cast<size_t>(y * w + x)];
  }
};

// Distance in pixels from every pixel to the nearest pixel on the other side of the shore,
// up to `cap`: how far inland, or how far out to sea.
Grid<int> distance_to_shore(const Grid<bool>& land, int cap) {
  Grid<int> d(land.w, land.h, cap);
  std::deque<std::pair<int, int>> todo;
  for (int y = 0; y < land.h; ++y) {
    for (int x = 0; x < land.w; ++x) {
      const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : next) {
        if (land.inside(nx, ny) && land(nx, ny) != land(x, y)) {
          d(x, y) = 1;
          todo.push_back({x, y});
          break;
        }
      }
    }
  }
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop_front();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (land.inside(nx, ny) && land(nx, ny) == land(x, y) && d(nx, ny) > d(x, y) + 1) {
          d(nx, ny) = d(x, y) + 1;
          todo.push_back({nx, ny});
        }
      }
    }
  }
  return d;
}

// Land where the blobs, roughened by noise, rise above sea level; never in the margin, which
// the shallows need.
Grid<bool> land_of(const Island& isle) {
  Grid<bool> land(isle.w, isle.h);
  const int edge = shallows_w + 2;
  for (int y = edge; y < isle.h - edge; ++y) {
    for (int x = edge; x < isle.w - edge; ++x) {
      double rise = -1.0;
      for (const Blob& b : isle.blobs) {
        const double dx = (x - b.x) / b.rx;
        const double dy = (y - b.y) / b.ry;
        const double v = 1.0 - std::sqrt(dx * dx + dy * dy);
        rise = b.lift > 0 ? std::max(rise, v * b.lift) : (v > 0 ? std::min(rise, -v) : rise);
      }
      rise += (smooth_noise(x, y, 14, isle.seed) - 0.5) * 0.35 +
              (smooth_noise(x, y, 5, isle.seed + 1) - 0.5) * 0.12;
      land(x, y) = rise > 0;
    }
  }
  return land;
}

// The height of the land, for its light and shade: smooth domes over the blobs and rolling
// hills, rising off the beach.
Grid<double> relief_of(const Island& isle, const Grid<bool>& land, const Grid<int>& depth) {
  Grid<double> relief(isle.w, isle.h);
  for (int y = 0; y < isle.h; ++y) {
    for (int x = 0; x < isle.w; ++x) {
      if (!land(x, y)) {
        continue;
      }
      double dome = 0;
      for (const Blob& b : isle.blobs) {
        const double dx = (x - b.x) / b.rx;
        const double dy = (y - b.y) / b.ry;
        dome = std::max(dome, (1.0 - dx * dx - dy * dy) * b.lift);
      }
      relief(x, y) =
          dome * 24 + smooth_noise(x, y, 12, isle.seed + 8) * 10 + std::min(depth(x, y), 4);
    }
  }
  return relief;
}

// Water that the open sea reaches from the picture's corner; the rest is a lagoon.
Grid<bool> open_sea_of(const Grid<bool>& land) {
  Grid<bool> open(land.w, land.h);
  std::vector<std::pair<int, int>> todo{{0, 0}};
  open(0, 0) = true;
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& [nx, ny] : next) {
      if (land.inside(nx, ny) && !land(nx, ny) && !open(nx, ny)) {
        open(nx, ny) = true;
        todo.push_back({nx, ny});
      }
    }
  }
  return open;
}

// Water `d` pixels from the shore: a lagoon is light all over; the open sea is shallow by the
// shore, with surf on it, and fades out into the deep blue. Returns false where it is clear.
bool water_colour(int x, int y, int d, bool lagoon, uint32_t seed, Rgb& c) {
  if (lagoon) {
    c = d == 1 ? isles::crest : mix(isles::lagoon, isles::shallows, std::min(1.0, d / 14.0));
    return true;
  }
  if (d > shallows_w || (d > shallows_w - 4 && dither(x, y) < (d - shallows_w + 4) / 5.0)) {
    return false;
  }
  c = mix(isles::lagoon, isles::shallows, (d - 1) / static_cast<double>(shallows_w));
  if (d <= 2 && noise(x, y, seed) > 0.35) {
    c = d == 1 ? isles::foam : isles::crest;
  }
  return true;
}

// Land `d` pixels from the shore at height `height`, lit by `slope` (positive facing the
// light): sand along the shore, bare rock high up, jungle between.
Rgb land_colour(const Island& isle, int x, int y, int d, double height, double slope) {
  const int beach = isle.beach + static_cast<int>(smooth_noise(x, y, 9, isle.seed + 3) * 3) - 1;
  Rgb c;
  if (d <= beach) {
    c = d == 1 || noise(x, y, isle.seed + 4) > 0.85 ? isles::sand_dark : isles::sand;
  } else if (isle.rock > 0 && height > isle.rock) {
    // Bare rock, its ridges and gullies picked out strongly by the light.
    c = mix(isles::rock, isles::rock_light, smooth_noise(x, y, 4, isle.seed + 5) * 0.5);
    c = slope > 0 ? lighter(c, std::min(0.45, slope * 0.12))
                  : darker(c, std::min(0.5, -slope * 0.12));
  } else {
    const double crown = canopy(x, y, isle.seed + 6);
    c = crown < -1.0   ? isles::jungle_deep
        : crown > 0.3  ? isles::jungle_light
        : crown > -0.4 ? isles::jungle
                       : mix(isles::jungle, isles::jungle_deep, 0.5);
  }
  return slope > 0 ? lighter(c, std::min(0.3, slope * 0.06))
                   : darker(c, std::min(0.35, -slope * 0.07));
}

BITMAP* island(const Island& isle) {
  const Grid<bool> land = land_of(isle);
  const Grid<int> depth = distance_to_shore(land, 60);
  const Grid<double> relief = relief_of(isle, land, depth);
  const Grid<bool> open_sea = open_sea_of(land);
  auto height = [&](int x, int y) {
    return relief(std::clamp(x, 0, isle.w - 1), std::clamp(y, 0, isle.h - 1));
  };
  BITMAP* sprite = new_sprite(isle.w, isle.h);
  for (int y = 0; y < isle.h; ++y) {
    for (int x = 0; x < isle.w; ++x) {
      Rgb c;
      if (land(x, y)) {
        const double slope = height(x - 1, y - 1) - height(x + 1, y + 1);
        c = land_colour(isle, x, y, depth(x, y), height(x, y), slope);
      } else if (!water_colour(x, y, depth(x, y), !open_sea(x, y), isle.seed + 2, c)) {
        continue;
      }
      putpixel(sprite, x, y, colour(c));
    }
  }
  // Palms on the sand, near the waterline.
  int planted = 0;
  for (int k = 0; planted < isle.palms && k < 4000; ++k) {
    const int x = static_cast<int>(noise(k, 0, isle.seed + 7) * isle.w);
    const int y = static_cast<int>(noise(k, 1, isle.seed + 7) * isle.h);
    if (land(x, y) && depth(x, y) == std::max(2, isle.beach - 2)) {
      palm(sprite, x, y, isle.seed + static_cast<uint32_t>(k));
      ++planted;
    }
  }
  return sprite;
}

const Island islands[] = {
    // 1: round, with a hill of jungle.
    {180, 140, {{90, 70, 62, 46}, {60, 56, 30, 24}}, 5, 0, 5, 301},
    // 2: the largest, with a lagoon cut into its south shore.
    {260,
     200,
     {{130, 96, 100, 70}, {80, 70, 50, 40}, {180, 120, 56, 48}, {146, 112, 30, 22, -1}},
     6,
     0,
     6,
     302},
    // 3: a kidney of jungle.
    {150, 120, {{62, 56, 44, 34}, {98, 70, 38, 30}}, 5, 0, 4, 303},
    // 4: a small sandy islet with a few palms.
    {120, 90, {{60, 45, 40, 26}}, 9, 0, 5, 304},
    // 5: long and thin.
    {280, 120, {{90, 62, 72, 36}, {190, 56, 74, 32}}, 5, 0, 6, 305},
    // 6: a rocky mountain.
    {240, 190, {{120, 96, 96, 76}, {110, 86, 50, 40, 1.6}}, 5, 30, 4, 306},
    // 7: a scatter of islets.
    {220,
     180,
     {{60, 56, 36, 30}, {150, 50, 40, 26}, {110, 130, 56, 32}, {40, 140, 16, 14}},
     6,
     0,
     6,
     307},
};

}  // namespace

BITMAP* draw_island1() {
  return island(islands[0]);
}

BITMAP* draw_island2() {
  return island(islands[1]);
}

BITMAP* draw_island3() {
  return island(islands[2]);
}

BITMAP* draw_island4() {
  return island(islands[3]);
}

BITMAP* draw_island5() {
  return island(islands[4]);
}

BITMAP* draw_island6() {
  return island(islands[5]);
}

BITMAP* draw_island7() {
  return island(islands[6]);
}
