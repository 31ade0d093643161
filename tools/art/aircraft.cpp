#include <cmath>

#include "recipes.h"
#include "shapes.h"

// Every aircraft picture is 83 x 63 with the aircraft centred on (41, 31), where the game takes
// its centre for hits. Designs give the left half, nose up, in pixels from that centre; the
// right half is the mirror image.

namespace {

using F = Finish;
using T = Tone;

// The player: swept wings, tailplanes, orange wing tips.
const Design player_jet = {
    {T::wing, F::flat, {0, -8, -6, -8, -40, 12, -40, 18, -6, 14, 0, 14}},
    {T::accent, F::flat, {-40, 12, -35, 9, -35, 17, -40, 18}},
    {T::wing, F::flat, {0, 16, -4, 16, -17, 25, -17, 30, -4, 28, 0, 28}},
    {T::dark, F::flat, {-4, -17, -8, -13, -8, 3, -4, 3}},
    {T::body, F::round, {0, -31, -1, -29, -3, -24, -5, -16, -5, 24, -4, 29, 0, 29}},
    {T::dark, F::flat, {0, 27, -3, 27, -3, 31, 0, 31}},
    {T::nose, F::flat, {0, 12, -1, 13, -1, 26, 0, 26}},
    {T::canopy, F::dome, {0, -23, -2, -21, -3, -17, -3, -11, -2, -9, 0, -9}},
};

// Mission 1 fighter: a delta with canards.
const Design base_fighter = {
    {T::wing, F::flat, {0, -10, -4, -10, -37, 19, -37, 24, -4, 24, 0, 24}},
    {T::accent, F::flat, {-37, 19, -33, 15.5, -33, 24, -37, 24}},
    {T::wing, F::flat, {0, -23, -4, -23, -14, -15, -14, -12, -4, -14, 0, -14}},
    {T::dark, F::flat, {-4, -12, -8, -7, -8, 10, -4, 10}},
    {T::body, F::round, {0, -31, -2, -27, -4, -21, -5, -12, -5, 26, -4, 29, 0, 29}},
    {T::dark, F::flat, {0, 27, -3, 27, -3, 31, 0, 31}},
    {T::nose, F::flat, {0, 8, -1, 9, -1, 25, 0, 25}},
    {T::canopy, F::dome, {0, -25, -2, -23, -3, -19, -2, -14, 0, -14}},
};

// Mission 1 plane: a propeller trainer with straight wings.
const Design base_plane = {
    {T::wing, F::flat, {0, -10, -30, -10, -36, -8, -38, -5, -36, -1, -30, 1, 0, 1}},
    {T::accent, F::flat, {-30, -10, -36, -8, -38, -5, -36, -1, -30, 1}},
    {T::wing, F::flat, {0, 17, -12, 17, -15, 19, -15, 21, -12, 23, 0, 23}},
    {T::body, F::round, {0, -24, -4, -23, -5, -18, -5, -4, -3, 14, -2, 25, 0, 26}},
    {T::dark, F::flat, {0, -24, -4, -23, -5, -18, 0, -18}},
    {T::nose, F::flat, {0, 14, -1, 14, -1, 25, 0, 25}},
    {T::canopy, F::dome, {0, -14, -2, -13, -3, -9, -3, -1, -2, 2, 0, 2}},
    {T::nose, F::dome, {0, -27, 2.5, 2.5}, true},
};

// Mission 2 fighter: forward-swept wings, canards and wide intakes.
const Design isles_fighter = {
    {T::wing, F::flat, {0, 0, -6, 0, -35, -10, -38, -7, -38, -3, -6, 17, 0, 17}},
    {T::accent, F::flat, {-35, -10, -38, -7, -38, -3, -33, -6}},
    {T::wing, F::flat, {0, -22, -5, -22, -15, -16, -15, -13, -5, -14, 0, -14}},
    {T::wing, F::flat, {0, 20, -5, 20, -17, 26, -17, 30, -5, 29, 0, 29}},
    {T::dark, F::flat, {-4, -14, -9, -10, -9, 12, -4, 12}},
    {T::body, F::round, {0, -31, -2, -27, -4, -21, -6, -12, -6, 27, -5, 30, 0, 30}},
    {T::dark, F::flat, {0, 27, -4, 27, -4, 31, 0, 31}},
    {T::nose, F::flat, {-5, 13, -6, 13, -7, 27, -6, 27}},
    {T::canopy, F::dome, {0, -25, -2, -23, -3, -19, -3, -13, -2, -11, 0, -11}},
};

// Mission 2 plane: a seaplane on two floats, with a long high wing.
const Design isles_seaplane = {
    {T::nose, F::round, {-10, -22, -12, -21, -15, -17, -15, 13, -13, 16, -11, 16, -10, 13}},
    {T::wing, F::flat, {0, -9, -35, -9, -39, -7, -40, -3, -39, 0, -35, 2, 0, 2}},
    {T::accent, F::flat, {-35, -9, -39, -7, -40, -3, -39, 0, -35, 2}},
    {T::dark, F::flat, {-11, 1, -13, 1, -13, 6, -11, 6}},
    {T::wing, F::flat, {0, 18, -13, 18, -15, 20, -15, 22, -13, 24, 0, 24}},
    {T::body, F::round, {0, -23, -4, -22, -5, -16, -5, -3, -3, 15, -2, 26, 0, 27}},
    {T::dark, F::flat, {0, -23, -4, -22, -5, -17, 0, -17}},
    {T::canopy, F::dome, {0, -15, -2, -14, -3, -11, -3, -4, 0, -4}},
    {T::nose, F::dome, {0, -26, 2.5, 2.5}, true},
};

// Mission 2 heavy fighter: twin booms with a jet engine each, a central pod with the guns and
// a wide tapered wing carrying rocket pods. The biggest and darkest aircraft, so its 200
// energy shows.
const Design isles_heavy = {
    {T::wing, F::flat, {0, -10, -34, -6, -40, -4, -40, 3, -34, 5, 0, 10}},
    {T::accent, F::flat, {-34, -6, -40, -4, -40, 3, -34, 5}},
    {T::dark, F::round, {-29, -14, -31, -12, -31, 2, -27, 2, -27, -12}},
    {T::nose, F::flat, {-29, -15, -30, -14, -28, -14}},
    {T::wing, F::flat, {0, 22, -22, 22, -22, 29, 0, 29}},
    {T::body,
     F::round,
     {-13, -22, -14, -26, -19, -26, -21, -22, -21, 27, -20, 30, -14, 30, -13, 27}},
    {T::dark, F::flat, {-14, -26, -15, -28, -18, -28, -19, -26, -19, -23, -14, -23}},
    {T::accent, F::flat, {-14, 12, -20, 12, -20, 15, -14, 15}},
    {T::dark, F::flat, {-15, 27, -19, 27, -19, 31, -15, 31}},
    {T::dark, F::flat, {-16, 17, -18, 17, -18, 28, -16, 28}},
    {T::body, F::round, {0, -31, -3, -29, -7, -22, -7, 14, -4, 20, 0, 21}},
    {T::canopy, F::dome, {0, -24, -2, -22, -3, -18, -3, -9, -2, -7, 0, -7}},
};

// The big rocket: a cruise missile with pop-out wings and a cross of tail fins.
const Design isles_missile = {
    {T::wing, F::flat, {0, -8, -6, -8, -25, 6, -25, 10, -6, 8, 0, 8}},
    {T::accent, F::flat, {-25, 6, -21, 3, -21, 9.5, -25, 10}},
    {T::wing, F::flat, {0, 9, -6, 9, -17, 17, -17, 20, -6, 19, 0, 19}},
    {T::body, F::round, {0, -26, -5, -21, -7, -16, -7, 20, -5, 22, 0, 22}},
    {T::accent, F::flat, {0, -2, -7, -2, -7, 1, 0, 1}},
    {T::nose, F::round, {0, -29, -2, -27, -5, -23, -7, -17, 0, -17}},
    {T::dark, F::flat, {0, 20, -4, 20, -4, 23, 0, 23}},
    {T::body, F::flat, {0, 10, -1, 10, -1, 21, 0, 21}},
};

// A roundel: `outer` ring round an `inner` dot, two pixels across at scale 1.
void roundel(BITMAP* sprite, int x, int y, Rgb outer, Rgb inner, double scale = 1.0) {
  circlefill(sprite, x, y, static_cast<int>(std::lround(2 * scale)), colour(outer));
  circlefill(sprite, x, y, static_cast<int>(0.6 * scale), colour(inner));
}

// A spinning propeller seen from above: a faint disc across the nose with two blurred blades.
void propeller(BITMAP* sprite, int cx, int y, int half_span) {
  for (int x = cx - half_span; x <= cx + half_span; ++x) {
    if (std::abs(x - cx) <= 2) {
      continue;
    }
    const bool blade = std::abs(x - cx) > half_span - 3 || (x + y) % 2 == 0;
    putpixel(sprite, x, y, colour(blade ? Rgb{60, 60, 64} : Rgb{150, 150, 150}));
  }
}

// The flame behind an engine: white at the nozzle, orange and thinning away from it. `dir` is
// +1 when the flame goes down the picture, -1 when up.
void flame(BITMAP* sprite, int cx, int y, int length, int half_width, int dir) {
  for (int k = 0; k < length; ++k) {
    const double t = static_cast<double>(k) / length;
    const int half = static_cast<int>(std::lround(half_width * (1.0 - t * 0.8)));
    const Rgb c = t < 0.25 ? fire::white : t < 0.55 ? fire::yellow : fire::orange;
    hline(sprite, cx - half, y + dir * k, cx + half, colour(c));
  }
}

BITMAP* aircraft(const Design& design, const Livery& livery, double scale, bool nose_down) {
  const int w = 2 * static_cast<int>(std::lround(41 * scale)) + 1;
  const int h = 2 * static_cast<int>(std::lround(31 * scale)) + 1;
  BITMAP* sprite = new_sprite(w, h);
  Part_map map(w, h, w / 2);
  const Pose pose{static_cast<double>(w / 2), static_cast<double>(h / 2), scale, nose_down};
  build(map, pose, design, livery);
  map.paint(sprite);
  return sprite;
}

}  // namespace

BITMAP* player_jet_sprite(double scale) {
  BITMAP* sprite = aircraft(player_jet, hero::jet, scale, false);
  for (int side : {-1, 1}) {
    roundel(sprite, sprite->w / 2 + static_cast<int>(std::lround(side * 24 * scale)),
            sprite->h / 2 + static_cast<int>(std::lround(8 * scale)), hero::jet.canopy,
            hero::jet.body, scale);
  }
  outline_sprite(sprite, hero::jet.edge);
  return sprite;
}

BITMAP* draw_pa_fighter() {
  return player_jet_sprite(1.0);
}

BITMAP* draw_enemy_fighter_2() {
  BITMAP* sprite = aircraft(base_fighter, base::enemy, 1.0, true);
  roundel(sprite, 41 - 20, 31 - 12, base::enemy.accent, base::enemy.dark);
  roundel(sprite, 41 + 20, 31 - 12, base::enemy.accent, base::enemy.dark);
  outline_sprite(sprite, base::enemy.edge);
  return sprite;
}

BITMAP* draw_enemy_plane() {
  BITMAP* sprite = aircraft(base_plane, base::enemy_plane, 1.0, true);
  propeller(sprite, 41, 31 + 28, 13);
  outline_sprite(sprite, base::enemy_plane.edge);
  return sprite;
}

BITMAP* draw_enemy_fighter() {
  BITMAP* sprite = aircraft(isles_fighter, isles::enemy, 1.0, true);
  roundel(sprite, 41 - 22, 31 - 2, isles::enemy.accent, isles::enemy.wing);
  roundel(sprite, 41 + 22, 31 - 2, isles::enemy.accent, isles::enemy.wing);
  outline_sprite(sprite, isles::enemy.edge);
  return sprite;
}

BITMAP* draw_enemy_plane_2() {
  BITMAP* sprite = aircraft(isles_seaplane, isles::seaplane, 1.0, true);
  propeller(sprite, 41, 31 + 27, 14);
  outline_sprite(sprite, isles::seaplane.edge);
  return sprite;
}

BITMAP* draw_enemy_fighter_3() {
  BITMAP* sprite = aircraft(isles_heavy, isles::heavy, 1.0, true);
  roundel(sprite, 41 - 36, 31, isles::heavy.nose, isles::heavy.accent);
  roundel(sprite, 41 + 36, 31, isles::heavy.nose, isles::heavy.accent);
  outline_sprite(sprite, isles::heavy.edge);
  return sprite;
}

BITMAP* draw_enemy_big_rocket() {
  BITMAP* sprite = aircraft(isles_missile, isles::missile, 1.0, true);
  flame(sprite, 41, 31 - 24, 7, 3, -1);
  outline_sprite(sprite, isles::missile.edge);
  return sprite;
}
