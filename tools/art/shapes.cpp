#include "shapes.h"

#include <cmath>
#include <vector>

namespace {

// A polygon given in the jet's own units, placed at (cx, cy), scaled, and mirrored when `flip`.
void part(BITMAP* target, int cx, int cy, double scale, std::initializer_list<double> points,
          Rgb fill, bool flip = false) {
  std::vector<int> corners;
  bool is_x = true;
  for (double p : points) {
    const double v = is_x ? (flip ? -p : p) : p;
    corners.push_back(static_cast<int>(std::lround((is_x ? cx : cy) + v * scale)));
    is_x = !is_x;
  }
  polygon(target, static_cast<int>(corners.size() / 2), corners.data(), colour(fill));
}

}  // namespace

void draw_player_jet(BITMAP* target, int cx, int cy, double scale, const Aircraft_colours& c) {
  // Wings: the left one catches the light, the right one is in shade.
  part(target, cx, cy, scale, {-5, -6, -40, 14, -40, 20, -5, 14}, c.light);
  part(target, cx, cy, scale, {-5, -6, -40, 14, -40, 20, -5, 14}, c.shade, true);
  // Tail planes.
  part(target, cx, cy, scale, {-4, 18, -17, 27, -17, 30, -4, 27}, c.light);
  part(target, cx, cy, scale, {-4, 18, -17, 27, -17, 30, -4, 27}, c.shade, true);
  // Fuselage, with a lit left half.
  part(target, cx, cy, scale, {0, -31, 5, -18, 5, 28, 3, 31, -3, 31, -5, 28, -5, -18}, c.body);
  part(target, cx, cy, scale, {0, -31, -5, -18, -5, 28, -3, 31, 0, 31}, c.light);
  // Canopy.
  ellipsefill(target, cx, static_cast<int>(std::lround(cy - 14 * scale)),
              std::max(1, static_cast<int>(std::lround(2.5 * scale))),
              std::max(2, static_cast<int>(std::lround(6 * scale))), colour(c.canopy));
  putpixel(target, static_cast<int>(std::lround(cx - 1 * scale)),
           static_cast<int>(std::lround(cy - 17 * scale)), colour({235, 245, 255}));
}
