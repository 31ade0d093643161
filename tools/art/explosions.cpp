#include <algorithm>
#include <cmath>
#include <vector>

#include "palettes.h"
#include "recipes.h"

// Explosions are drawn at the top-left corner of what blew up, so each picture has the size of
// that object (83 x 63 for aircraft, 39 x 35 for rockets) and is centred where it was. Each is
// a cluster of billows, hottest in the middle and lit from the top-left. The first picture is
// the flash: compact, white-hot, throwing sparks. The second has grown and cooled to orange and
// red, and its rim has turned to thin smoke.

namespace {

// A ring of billows around the centre.
struct Ring {
  int count;
  double distance;  // from the centre to each billow, in pixels
  double radius;    // of each billow
  double heat;      // 1 = white-hot in its middle
};

struct Blast {
  int w, h;
  double squash;  // height / width of the cluster
  std::vector<Ring> rings;
  int sparks;
  double spark_reach;
  uint32_t seed;
};

const Blast explode1{83, 63, 0.8, {{8, 16, 8, 0.62}, {6, 9, 9, 0.85}, {3, 3, 8, 1.05}}, 14, 38, 11};

const Blast explode2{
    83, 63, 0.78, {{12, 31, 8, 0.15}, {9, 22, 10, 0.5}, {7, 13, 11, 0.66}, {3, 5, 9, 0.8}},
    0,  0,  12};

const Blast s_explosion1{39, 35, 0.9, {{6, 6, 4.5, 0.65}, {3, 2, 4.5, 1.05}}, 8, 17, 21};

const Blast s_explosion2{39, 35, 0.9, {{9, 13, 4.5, 0.15}, {7, 9, 5, 0.5}, {4, 4, 5, 0.7}},
                         0,  0,  22};

// Below this heat a billow is smoke, not fire.
constexpr double smoke_heat = 0.2;

// Fire colours by heat, in hard bands as a painter would lay them.
Rgb fire_colour(double heat) {
  struct Band {
    double from;
    Rgb c;
  };
  static const Band bands[] = {{0.86, fire::white},    {0.7, fire::yellow}, {0.5, fire::orange},
                               {0.33, fire::red},      {0.2, fire::ember},  {0.1, fire::smoke},
                               {0.0, fire::smoke_dark}};
  for (const Band& band : bands) {
    if (heat >= band.from) {
      return band.c;
    }
  }
  return fire::smoke_dark;
}

struct Billow {
  double x, y, r, heat;
};

std::vector<Billow> billows(const Blast& b) {
  std::vector<Billow> all;
  const double cx = (b.w - 1) / 2.0;
  const double cy = (b.h - 1) / 2.0;
  int n = 0;
  for (const Ring& ring : b.rings) {
    for (int k = 0; k < ring.count; ++k, ++n) {
      const double angle = (k + 0.6 * noise(n, 0, b.seed)) * 2 * M_PI / ring.count + ring.distance;
      const double d = ring.distance * (0.75 + 0.5 * noise(n, 1, b.seed));
      const double r = ring.radius * (0.75 + 0.5 * noise(n, 2, b.seed));
      all.push_back({cx + d * std::cos(angle), cy + d * std::sin(angle) * b.squash, r, ring.heat});
    }
  }
  return all;
}

void sparks(BITMAP* sprite, const Blast& b) {
  const double cx = (b.w - 1) / 2.0;
  const double cy = (b.h - 1) / 2.0;
  for (int k = 0; k < b.sparks; ++k) {
    const double angle = (k + 0.5 * noise(k, 1, b.seed)) * 2 * M_PI / b.sparks;
    const double from = b.spark_reach * (0.6 + 0.15 * noise(k, 2, b.seed));
    const double to = b.spark_reach * (0.82 + 0.18 * noise(k, 3, b.seed));
    for (double r = from; r <= to; r += 0.5) {
      const int x = static_cast<int>(std::lround(cx + r * std::cos(angle)));
      const int y = static_cast<int>(std::lround(cy + r * std::sin(angle) * b.squash));
      if (x < 1 || y < 1 || x >= b.w - 1 || y >= b.h - 1) {
        break;
      }
      const double t = (r - from) / (to - from);
      putpixel(sprite, x, y, colour(t < 0.5 ? fire::yellow : fire::orange));
    }
  }
}

BITMAP* blast(const Blast& b) {
  BITMAP* sprite = new_sprite(b.w, b.h);
  const std::vector<Billow> all = billows(b);
  // The hottest billow under a pixel decides its colour; within a billow the heat falls off
  // toward its rim and is a little higher on the side facing the light.
  std::vector<double> heat(static_cast<size_t>(b.w * b.h), -1.0);
  for (int y = 1; y < b.h - 1; ++y) {
    for (int x = 1; x < b.w - 1; ++x) {
      double& h = heat[static_cast<size_t>(y * b.w + x)];
      for (const Billow& p : all) {
        const double dx = (x - p.x) / p.r;
        const double dy = (y - p.y) / p.r;
        const double d2 = dx * dx + dy * dy;
        if (d2 < 1.0) {
          h = std::max(h, p.heat * (0.55 + 0.45 * std::sqrt(1.0 - d2)) - 0.12 * (dx + dy));
        }
      }
      if (h >= smoke_heat) {
        putpixel(sprite, x, y, colour(fire_colour(h)));
      }
    }
  }
  outline_sprite(sprite, fire::soot);
  // Smoke drifts round the fire, half see-through: every other pixel stays open.
  for (int y = 1; y < b.h - 1; ++y) {
    for (int x = 1; x < b.w - 1; ++x) {
      const double h = heat[static_cast<size_t>(y * b.w + x)];
      if (h >= 0 && h < smoke_heat && (x + y) % 2 == 1 && is_clear(sprite, x, y)) {
        putpixel(sprite, x, y, colour(fire_colour(h)));
      }
    }
  }
  sparks(sprite, b);
  return sprite;
}

}  // namespace

BITMAP* draw_explode1() {
  return blast(explode1);
}

BITMAP* draw_explode2() {
  return blast(explode2);
}

BITMAP* draw_s_explosion1() {
  return blast(s_explosion1);
}

BITMAP* draw_s_explosion2() {
  return blast(s_explosion2);
}
