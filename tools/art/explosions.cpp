#include <algorithm>
#include <cmath>
#include <vector>

#include "palettes.h"
#include "recipes.h"

// Explosions are drawn at the top-left corner of what blew up, so each picture has the size of
// that object (83 x 63 for aircraft, 39 x 35 for rockets) and is centred where it was.
//
// What the player sees follows from the order in which the frame stacks the two pictures:
// - an enemy aircraft shows, in the first frame, the second picture over the first, and then
//   the second alone for four frames. So explode1 is a fireball larger than the smoke, whose
//   flames burst out round it for one frame; explode2 is the wreck going up in smoke: a cloud
//   that hides it, still burning inside, with debris flying off.
// - the player's fighter shows explode1 alone for six frames: a fireball that hides the jet.
// - a rocket shows s_explosion1 on top in every frame and s_explosion2 under it in the first
//   three only. So s_explosion2 is the burst of fire round it, and s_explosion1 the puff of
//   smoke that is left when the fire has gone.

namespace {

enum class Stuff { fire, smoke };

// A round puff of fire or smoke, in picture pixels; later puffs lie over earlier ones.
struct Puff {
  double x, y, r;
  Stuff stuff;
  double heat;  // fire: 1 is white-hot in its middle
};

// A ring of puffs round the centre of the picture.
struct Ring {
  int count;
  double distance;  // from the centre to each puff, in pixels
  double radius;    // of each puff
  Stuff stuff;
  double heat;
};

// The pictures whose shapes a cloud must hide: what may be drawn under it.
using Recipe = BITMAP* (*)();

struct Cloud {
  int w, h;
  double squash;  // height / width of the cloud
  std::vector<Ring> rings;
  std::vector<Recipe> hides;
  Ring cover;    // the puffs added where a shape it hides still shows (count and distance unused)
  int tongues;   // flames licking outward from a fireball
  int sparks;    // bright streaks flying off
  int debris;    // dark fragments flying off, each trailing smoke
  double reach;  // how far sparks and debris fly, in pixels from the centre
  uint32_t seed;
};

// clang-format off
// Rings are laid down in order, so the middle lies over the rim.
// The fighter's fireball hides the jet, which ISLES still draws under it.
const Cloud explode1{83, 63, 0.78, {
    {11, 30, 9, Stuff::fire, 0.42}, {9, 21, 11, Stuff::fire, 0.6},
    {7, 12, 11, Stuff::fire, 0.8}, {3, 4, 10, Stuff::fire, 1.05}},
    {draw_pa_fighter}, {0, 0, 6, Stuff::fire, 0.45},
    14, 12, 0, 40, 11};

// ISLES draws an enemy's wreck under its explosion; the smoke hides every kind.
const Cloud explode2{83, 63, 0.74, {
    {10, 26, 10, Stuff::smoke, 0}, {8, 17, 11, Stuff::smoke, 0},
    {4, 8, 8, Stuff::fire, 0.62}, {3, 3, 6, Stuff::fire, 0.8},
    {4, 12, 6, Stuff::smoke, 0}},
    {draw_enemy_fighter, draw_enemy_plane_2, draw_enemy_fighter_3, draw_enemy_big_rocket},
    {0, 0, 6, Stuff::smoke, 0},
    0, 0, 9, 39, 12};

// The rocket flies on under its explosion: the smoke, on top in every frame, hides it.
const Cloud s_explosion1{39, 35, 1.2, {
    {6, 7, 5, Stuff::smoke, 0}, {3, 2, 5, Stuff::smoke, 0}, {2, 2, 2.5, Stuff::fire, 0.55}},
    {draw_pa_rocket, draw_enemy_rocket, draw_enemy_rocket_2, draw_enemy_rocket_3},
    {0, 0, 4, Stuff::smoke, 0},
    0, 0, 4, 17, 21};

const Cloud s_explosion2{39, 35, 0.88, {
    {9, 12, 5, Stuff::fire, 0.45}, {6, 7, 6, Stuff::fire, 0.7}, {3, 2, 5, Stuff::fire, 1.0}},
    {}, {},
    8, 8, 0, 18, 22};
// clang-format on

double centre_x(const Cloud& c) {
  return (c.w - 1) / 2.0;
}

double centre_y(const Cloud& c) {
  return (c.h - 1) / 2.0;
}

bool covered(const std::vector<Puff>& all, int x, int y) {
  return std::any_of(all.begin(), all.end(), [x, y](const Puff& p) {
    const double dx = (x - p.x) / p.r;
    const double dy = (y - p.y) / p.r;
    return dx * dx + dy * dy < 1.0;
  });
}

std::vector<Puff> puffs(const Cloud& c) {
  std::vector<Puff> all;
  int n = 0;
  for (const Ring& ring : c.rings) {
    for (int k = 0; k < ring.count; ++k, ++n) {
      const double angle = (k + 0.6 * noise(n, 0, c.seed)) * 2 * M_PI / ring.count + n;
      const double d = ring.distance * (0.75 + 0.5 * noise(n, 1, c.seed));
      const double r = ring.radius * (0.75 + 0.5 * noise(n, 2, c.seed));
      all.push_back({centre_x(c) + d * std::cos(angle),
                     centre_y(c) + d * std::sin(angle) * c.squash, r, ring.stuff, ring.heat});
    }
  }
  // Wherever a shape it must hide still shows, one more puff, set in toward the middle so
  // that its rim and not its middle lies on the shape's edge: the cloud takes the outline of
  // the wreck and not of the picture's box. These go under the puffs of the rings, which keep
  // the look of the cloud.
  std::vector<Puff> cover;
  for (Recipe draw : c.hides) {
    BITMAP* shape = draw();
    for (int y = 0; y < shape->h; ++y) {
      for (int x = 0; x < shape->w; ++x) {
        if (is_clear(shape, x, y) || covered(all, x, y) || covered(cover, x, y)) {
          continue;
        }
        const double r = c.cover.radius * (0.8 + 0.4 * noise(x, y, c.seed + 5));
        const double dx = centre_x(c) - x;
        const double dy = centre_y(c) - y;
        const double in = std::min(r - 1.5, std::hypot(dx, dy)) / std::max(1.0, std::hypot(dx, dy));
        cover.push_back({x + dx * in, y + dy * in, r, c.cover.stuff, c.cover.heat});
      }
    }
    destroy_bitmap(shape);
  }
  all.insert(all.begin(), cover.begin(), cover.end());
  return all;
}

// Fire colours by heat, in hard bands as a painter would lay them.
Rgb fire_colour(double heat) {
  struct Band {
    double from;
    Rgb c;
  };
  static const Band bands[] = {{0.86, fire::white},
                               {0.7, fire::yellow},
                               {0.5, fire::orange},
                               {0.33, fire::red},
                               {0.0, fire::ember}};
  for (const Band& band : bands) {
    if (heat >= band.from) {
      return band.c;
    }
  }
  return fire::ember;
}

// Smoke lit from the top-left, in three bands; `light` runs from -1 (in shade) to 1.
Rgb smoke_colour(double light) {
  return light > 0.35 ? fire::smoke_light : light > -0.3 ? fire::smoke : fire::smoke_dark;
}

// The colour a puff gives a pixel at (dx, dy) from its middle, in units of its radius. `side`
// is where the pixel lies in the whole cloud, -1 on its lit top-left to 1 on its far side.
Rgb puff_colour(const Puff& p, double dx, double dy, double side, double grain) {
  const double d2 = dx * dx + dy * dy;
  if (p.stuff == Stuff::fire) {
    return fire_colour(p.heat * (0.55 + 0.45 * std::sqrt(1.0 - d2)) - 0.12 * (dx + dy) + grain);
  }
  return smoke_colour(-(dx + dy) * 0.7 + (1.0 - d2) * 0.3 - 0.1 - side * 0.5 + grain * 2);
}

// Straight streaks from the middle outward: flames, sparks or the smoke trail of a fragment.
struct Streak {
  double angle, from, to;
};

Streak streak(const Cloud& c, int k, int count, uint32_t salt, double from, double to) {
  return {(k + 0.5 * noise(k, 1, c.seed + salt)) * 2 * M_PI / count + salt,
          c.reach * (from + 0.1 * noise(k, 2, c.seed + salt)),
          c.reach * (to + 0.1 * noise(k, 3, c.seed + salt))};
}

template <typename Paint>
void along(const Cloud& c, const Streak& s, Paint paint) {
  for (double r = s.from; r <= s.to; r += 0.5) {
    const int x = static_cast<int>(std::lround(centre_x(c) + r * std::cos(s.angle)));
    const int y = static_cast<int>(std::lround(centre_y(c) + r * std::sin(s.angle) * c.squash));
    if (x < 1 || y < 1 || x >= c.w - 1 || y >= c.h - 1) {
      return;
    }
    paint(x, y, (r - s.from) / std::max(0.5, s.to - s.from));
  }
}

void tongues(BITMAP* sprite, const Cloud& c) {
  for (int k = 0; k < c.tongues; ++k) {
    along(c, streak(c, k, c.tongues, 1, 0.45, 0.78), [&](int x, int y, double t) {
      const Rgb flame = t < 0.4 ? fire::orange : t < 0.8 ? fire::red : fire::ember;
      putpixel(sprite, x, y, colour(flame));
      if (t < 0.6) {
        putpixel(sprite, x + 1, y, colour(flame));
        putpixel(sprite, x, y + 1, colour(flame));
      }
    });
  }
}

void sparks(BITMAP* sprite, const Cloud& c) {
  for (int k = 0; k < c.sparks; ++k) {
    along(c, streak(c, k, c.sparks, 2, 0.72, 0.9), [&](int x, int y, double t) {
      putpixel(sprite, x, y, colour(t < 0.5 ? fire::white : fire::yellow));
    });
  }
}

// Fragments of the wreck thrown clear, each leaving a thin trail of smoke behind it.
void debris(BITMAP* sprite, const Cloud& c) {
  for (int k = 0; k < c.debris; ++k) {
    const Streak s = streak(c, k, c.debris, 3, 0.55, 0.86);
    along(c, s, [&](int x, int y, double) {
      if ((x + y) % 2 == 0 && is_clear(sprite, x, y)) {
        putpixel(sprite, x, y, colour(fire::smoke));
      }
    });
    const int x = static_cast<int>(std::lround(centre_x(c) + s.to * std::cos(s.angle)));
    const int y = static_cast<int>(std::lround(centre_y(c) + s.to * std::sin(s.angle) * c.squash));
    const int size = k % 3 == 0 ? 2 : 1;
    rectfill(sprite, x - size, y - size + 1, x + size - 1, y + size - 1, colour(fire::soot));
    putpixel(sprite, x - size, y - size + 1, colour(fire::smoke_light));
    if (k % 2 == 0) {
      putpixel(sprite, x, y, colour(fire::orange));  // still glowing
    }
  }
}

BITMAP* cloud(const Cloud& c) {
  BITMAP* sprite = new_sprite(c.w, c.h);
  const std::vector<Puff> all = puffs(c);
  for (int y = 1; y < c.h - 1; ++y) {
    for (int x = 1; x < c.w - 1; ++x) {
      // The last puff over a pixel gives its colour.
      for (auto p = all.rbegin(); p != all.rend(); ++p) {
        const double dx = (x - p->x) / p->r;
        const double dy = (y - p->y) / p->r;
        if (dx * dx + dy * dy < 1.0) {
          const double grain = (noise(x, y, c.seed + 4) - 0.5) * 0.08;
          const double side = (x - centre_x(c)) / c.w + (y - centre_y(c)) / c.h;
          putpixel(sprite, x, y, colour(puff_colour(*p, dx, dy, side, grain)));
          break;
        }
      }
    }
  }
  tongues(sprite, c);
  outline_sprite(sprite, fire::soot);
  sparks(sprite, c);
  debris(sprite, c);
  return sprite;
}

}  // namespace

BITMAP* draw_explode1() {
  return cloud(explode1);
}

BITMAP* draw_explode2() {
  return cloud(explode2);
}

BITMAP* draw_s_explosion1() {
  return cloud(s_explosion1);
}

BITMAP* draw_s_explosion2() {
  return cloud(s_explosion2);
}
