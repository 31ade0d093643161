#include <cmath>
#include <utility>

#include "palettes.h"
#include "part_map.h"
#include "recipes.h"

// The Medal of Velmo, shown at (260, 120) in the 440 x 280 panel of the last screen, above the
// text at row 250: 120 x 124 puts it in the middle of the panel with room to spare above the
// text. A striped ribbon, an eight-pointed gold star and a disc with the player's jet struck in
// it, lit from the top-left like everything else.

namespace {

constexpr int medal_w = 120;
constexpr int medal_h = 124;
constexpr int cx = medal_w / 2;
constexpr int cy = 80;

constexpr Rgb gold{232, 180, 52};
constexpr Rgb gold_light{255, 230, 130};
constexpr Rgb gold_deep{150, 96, 20};
constexpr Rgb ribbon_blue{30, 60, 190};
constexpr Rgb ribbon_white{236, 236, 240};
constexpr Rgb ribbon_red{196, 40, 36};
constexpr Rgb medal_edge{40, 24, 4};

// The eight-pointed star, each point cut into two facets that the light from the top-left
// strikes differently.
void faceted_star(Part_map& map, int points, double outer, double inner) {
  auto corner = [](double r, double a) {
    return std::pair<int, int>{cx + static_cast<int>(std::lround(r * std::cos(a))),
                               cy + static_cast<int>(std::lround(r * std::sin(a)))};
  };
  for (int k = 0; k < points; ++k) {
    const double tip_a = -M_PI / 2 + k * 2 * M_PI / points;
    const auto tip = corner(outer, tip_a);
    for (int side : {-1, 1}) {
      const double side_a = tip_a + side * M_PI / points;
      const auto base = corner(inner, side_a);
      // The facet faces the middle of its outer edge; light comes from up-left.
      const double face = (tip_a + side_a) / 2;
      const double light = -(std::cos(face) + std::sin(face)) / std::sqrt(2.0);
      map.begin(light > 0 ? mix(gold, gold_light, light) : mix(gold, gold_deep, -light),
                Finish::flat, 0.1);
      triangle(map.layer(), cx, cy, tip.first, tip.second, base.first, base.second, map.ink());
    }
  }
}

// The ribbon: stripes down its length and a V cut at its foot, hidden behind the star.
void ribbon(Part_map& map) {
  struct Stripe {
    int from, to;
    Rgb c;
  };
  const Stripe stripes[] = {{-20, -13, ribbon_blue},
                            {-12, -9, ribbon_white},
                            {-8, 8, ribbon_red},
                            {9, 12, ribbon_white},
                            {13, 20, ribbon_blue}};
  for (const Stripe& s : stripes) {
    map.begin(s.c, Finish::flat, 0.15);
    rectfill(map.layer(), cx + s.from, 2, cx + s.to, 50, map.ink());
  }
}

// The player's jet struck into the disc: its silhouette, raised, lit from the top-left.
void emblem(BITMAP* medal) {
  BITMAP* jet = player_jet_sprite(0.42);
  const int x0 = cx - jet->w / 2;
  const int y0 = cy - jet->h / 2;
  for (int y = 0; y < jet->h; ++y) {
    for (int x = 0; x < jet->w; ++x) {
      if (is_clear(jet, x, y)) {
        continue;
      }
      Rgb c = gold;
      if (is_clear(jet, x - 1, y) || is_clear(jet, x, y - 1)) {
        c = gold_light;
      } else if (is_clear(jet, x + 1, y) || is_clear(jet, x, y + 1)) {
        c = gold_deep;
      }
      putpixel(medal, x0 + x, y0 + y, colour(c));
    }
  }
  destroy_bitmap(jet);
}

}  // namespace

BITMAP* draw_medal_of_velmo() {
  BITMAP* medal = new_sprite(medal_w, medal_h);
  {
    Part_map cloth(medal_w, medal_h);
    ribbon(cloth);
    cloth.paint(medal, 0, 0, 0.0);
  }
  // The ribbon darkens as it goes down behind the star.
  for (int y = 2; y <= 50; ++y) {
    for (int x = cx - 20; x <= cx + 20; ++x) {
      const int c = getpixel(medal, x, y);
      if (!is_clear(medal, x, y)) {
        putpixel(medal, x, y, colour(darker({getr(c), getg(c), getb(c)}, (y - 2) / 48.0 * 0.4)));
      }
    }
  }
  Part_map map(medal_w, medal_h);
  map.begin(gold_deep, Finish::flat, 0.3);  // the ring that holds the star
  circlefill(map.layer(), cx, 40, 5, map.ink());
  faceted_star(map, 8, 41, 29);
  map.begin(gold, Finish::dome, 0.35);
  circlefill(map.layer(), cx, cy, 28, map.ink());
  map.begin(darker(gold, 0.12), Finish::flat, 0.0);  // the sunken field inside the rim
  circlefill(map.layer(), cx, cy, 23, map.ink());
  map.paint(medal, 0, 0, 0.12);
  // The rim of the field catches the light on its lower right, being sunk.
  for (double a = 0; a < 2 * M_PI; a += 0.02) {
    const int x = cx + static_cast<int>(std::lround(23 * std::cos(a)));
    const int y = cy + static_cast<int>(std::lround(23 * std::sin(a)));
    const bool lit = std::cos(a) + std::sin(a) > 0;
    putpixel(medal, x, y, colour(lit ? gold_light : gold_deep));
  }
  emblem(medal);
  putpixel(medal, cx - 12, cy - 30, colour({255, 255, 240}));  // a glint
  outline_sprite(medal, medal_edge);
  return medal;
}
