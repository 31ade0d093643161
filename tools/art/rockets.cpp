#include <cmath>

#include "recipes.h"
#include "shapes.h"

// Rocket pictures are 39 x 35 with the rocket centred on (19, 17), where the game takes its
// centre for hits; the body is slim and the rest stays transparent. The bullet is 5 x 5.

namespace {

constexpr int rocket_w = 39;
constexpr int rocket_h = 35;

using F = Finish;
using T = Tone;

// A slim rocket, nose up, from the nose at y = -15 to the nozzle at y = 9.
const Design slim_rocket = {
    {T::wing, F::flat, {0, 2, -2, 2, -6, 7, -6, 10, -2, 9, 0, 9}},
    {T::body, F::round, {0, -13, -2, -10, -2, 8, 0, 8}},
    {T::nose, F::round, {0, -15, -1, -14, -2, -11, -2, -9, 0, -9}},
    {T::accent, F::flat, {0, -3, -2, -3, -2, -2, 0, -2}},
    {T::dark, F::flat, {0, 8, -1, 8, -1, 10, 0, 10}},
};

// The heavy fighter's rocket: a fatter warhead and a double set of fins.
const Design heavy_rocket = {
    {T::wing, F::flat, {0, 1, -3, 1, -7, 6, -7, 9, -3, 8, 0, 8}},
    {T::wing, F::flat, {0, -6, -3, -6, -5, -3, -5, -1, -3, -2, 0, -2}},
    {T::body, F::round, {0, -13, -3, -10, -3, 8, 0, 8}},
    {T::nose, F::round, {0, -16, -1, -15, -3, -12, -3, -9, 0, -9}},
    {T::dark, F::flat, {0, 8, -2, 8, -2, 10, 0, 10}},
};

struct Rocket_look {
  const Design* design;
  Livery livery;
  bool nose_down;
};

BITMAP* rocket(const Rocket_look& look) {
  BITMAP* sprite = new_sprite(rocket_w, rocket_h);
  Part_map map(rocket_w, rocket_h, 19);
  const Pose pose{19, 17, 1.0, look.nose_down};
  build(map, pose, *look.design, look.livery);
  map.paint(sprite);
  // The exhaust: white at the nozzle, fading through yellow to orange.
  const int dir = look.nose_down ? -1 : 1;
  const Rgb flame[] = {fire::white,  fire::white,  fire::yellow,
                       fire::yellow, fire::orange, fire::orange};
  for (int k = 0; k < 6; ++k) {
    const int y = py(pose, 11) + dir * k;
    const int half = k < 3 ? 1 : 0;
    hline(sprite, 19 - half, y, 19 + half, colour(flame[k]));
  }
  outline_sprite(sprite, look.livery.edge);
  return sprite;
}

Livery rocket_livery(Rgb body, Rgb fins, Rgb tip, Rgb band, Rgb edge) {
  return {fins, body, {60, 60, 66}, {0, 0, 0}, band, tip, edge};
}

}  // namespace

BITMAP* draw_pa_rocket() {
  return rocket({&slim_rocket,
                 rocket_livery(hero::rocket_body, darker(hero::rocket_body, 0.15), hero::jet.accent,
                               hero::rocket_band, hero::jet.edge),
                 false});
}

BITMAP* draw_enemy_rocket() {
  return rocket({&slim_rocket,
                 rocket_livery(base::rocket_body, base::enemy.wing, base::rocket_tip,
                               base::rocket_tip, base::edge),
                 true});
}

BITMAP* draw_enemy_rocket_2() {
  return rocket({&slim_rocket,
                 rocket_livery(isles::rocket_body, darker(isles::rocket_body, 0.15),
                               isles::rocket_tip, isles::rocket_tip, isles::edge),
                 true});
}

BITMAP* draw_enemy_rocket_3() {
  return rocket({&heavy_rocket,
                 rocket_livery(isles::heavy_rocket_body, darker(isles::heavy_rocket_body, 0.15),
                               isles::heavy_rocket_tip, isles::heavy_rocket_tip, isles::edge),
                 true});
}

BITMAP* draw_pa_bullet() {
  // A glowing round shot: white-hot in the middle, orange at the rim, corners transparent.
  static const char* const rows[] = {
      ".oyo.", "oywyo", "ywwwy", "oywyo", ".oyo.",
  };
  BITMAP* sprite = new_sprite(5, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const char c = rows[y][x];
      if (c != '.') {
        putpixel(sprite, x, y,
                 colour(c == 'w'   ? fire::white
                        : c == 'y' ? fire::yellow
                                   : fire::orange));
      }
    }
  }
  return sprite;
}
