#include <cmath>

#include "palettes.h"
#include "part_map.h"
#include "paving.h"
#include "recipes.h"

// The airport of mission 1. The runway is drawn at x 200 from 1100 pixels above the screen
// down to 580 above it; the hangars stand at x 80 and the fuel depots at x 310, three of each,
// 100 pixels apart from 900 above the screen. So the runway is 100 wide and reaches past the
// last pair of buildings; each hangar's apron is 120 wide and reaches the runway's left edge,
// and the runway picture carries 10-pixel taxiways on its right out to the depots.

namespace {

constexpr int runway_w = 100;  // the asphalt; the picture adds the taxiways on the right
constexpr int runway_h = 520;
constexpr int taxiway_w = 10;
// The depots' pads start 200 rows below the runway's top, 100 apart and 92 high; a taxiway
// joins each at these rows of the pad, with its yellow line in the middle.
constexpr int depot_rows[] = {200, 300, 400};
constexpr int pad_h = 92;
constexpr int stub_top = 30;
constexpr int stub_bottom = 61;
constexpr int taxi_line = 46;

// Runway numbers in the built-in font, scaled; `upside_down` for the far end, which is read by
// pilots landing the other way.
void runway_number(BITMAP* target, const char* text, int centre_x, int top, bool upside_down) {
  constexpr int scale = 3;
  const int w = text_length(font, text) * scale;
  const int h = text_height(font) * scale;
  BITMAP* label = new_sprite(w, h);
  big_text(label, text, 0, 0, scale, base::paint);
  if (upside_down) {
    draw_sprite_vh_flip(target, label, centre_x - w / 2, top);
  } else {
    draw_sprite(target, label, centre_x - w / 2, top);
  }
  destroy_bitmap(label);
}

// The threshold bars ("piano keys"), in two groups either side of the centre line.
void threshold(BITMAP* target, int top, int bottom) {
  for (int k = 0; k < 4; ++k) {
    const int x = 10 + k * 9;
    rectfill(target, x, top, x + 5, bottom, colour(base::paint));
    rectfill(target, runway_w - 1 - x - 5, top, runway_w - 1 - x, bottom, colour(base::paint));
  }
}

// A hangar seen from above: a barrel roof of corrugated steel, its doors facing the runway,
// and a small office against its back wall.
void hangar(BITMAP* ground, int left, int top, int right, int bottom) {
  BITMAP* thing = new_sprite(ground->w, ground->h);
  Part_map office(ground->w, ground->h);
  office.begin(base::roof_slate, Finish::flat, 0.3);
  rectfill(office.layer(), left - 4, top + 20, left + 2, bottom - 20, office.ink());
  office.paint(thing, 0, 0, 0.0);
  const int h = bottom - top;
  for (int y = top; y <= bottom; ++y) {
    // The curve of the roof: bright on its upper slope, in shade on its lower one.
    const double t = static_cast<double>(y - top) / h;
    const double light = std::cos(t * M_PI);  // +1 at the top, -1 at the bottom
    const Rgb row = light > 0 ? lighter(base::roof_steel, 0.45 * light)
                              : darker(base::roof_steel, -0.5 * light);
    for (int x = left; x <= right; ++x) {
      const bool rib = (x - left) % 4 == 0;
      putpixel(thing, x, y, colour(rib ? darker(row, 0.15) : row));
    }
  }
  // Skylights along the ridge line, and the doors: a dark band on the runway side.
  for (int x = left + 6; x < right - 8; x += 12) {
    rectfill(thing, x, top + h / 3, x + 5, top + h / 3 + 2, colour({150, 190, 210}));
  }
  rectfill(thing, right - 2, top + 3, right, bottom - 3, colour(darker(base::roof_steel, 0.6)));
  outline_sprite(thing, base::edge);
  stand_on(ground, thing, 7, base::shadow);
  destroy_bitmap(thing);
}

// A fuel tank seen from above: a round white roof with a hatch in the middle.
void fuel_tank(Part_map& map, int x, int y, int r) {
  map.begin({216, 216, 206}, Finish::dome, 0.25);
  circlefill(map.layer(), x, y, r, map.ink());
  map.begin({196, 196, 186}, Finish::flat, 0.15);
  circle(map.layer(), x, y, r - 4, map.ink());
  map.begin(base::concrete_dark, Finish::dome, 0.3);
  circlefill(map.layer(), x, y, 2, map.ink());
}

}  // namespace

BITMAP* draw_starting_line() {
  BITMAP* sprite = new_sprite(runway_w + taxiway_w, runway_h);
  asphalt(sprite, 0, 0, runway_w - 1, runway_h - 1, 61);
  // Rounded ends, so the picture shows no box corner on the grass.
  for (int k = 0; k < 3; ++k) {
    hline(sprite, 0, k, 2 - k, colour(mask_pink));
    hline(sprite, runway_w - 3 + k, k, runway_w - 1, colour(mask_pink));
    hline(sprite, 0, runway_h - 1 - k, 2 - k, colour(mask_pink));
    hline(sprite, runway_w - 3 + k, runway_h - 1 - k, runway_w - 1, colour(mask_pink));
  }
  for (int row : depot_rows) {
    concrete(sprite, runway_w, row + stub_top, runway_w + taxiway_w - 1, row + stub_bottom,
             base::concrete, 0, 62);
    hline(sprite, runway_w - 8, row + taxi_line, runway_w + taxiway_w - 1,
          colour(base::paint_yellow));
    hline(sprite, runway_w - 8, row + taxi_line + 1, runway_w + taxiway_w - 1,
          colour(base::paint_yellow));
  }
  // Side stripes, the start line, the thresholds and numbers at both ends, the aiming points
  // and the dashed centre line between them.
  rectfill(sprite, 4, 6, 5, runway_h - 7, colour(base::paint));
  rectfill(sprite, runway_w - 6, 6, runway_w - 5, runway_h - 7, colour(base::paint));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 15; ++col) {
      if ((row + col) % 2 == 0) {
        const int x = 5 + col * 6;
        const int y = runway_h - 22 + row * 6;
        rectfill(sprite, x, y, x + 5, y + 5, colour(base::paint));
      }
    }
  }
  threshold(sprite, runway_h - 70, runway_h - 30);
  runway_number(sprite, "36", runway_w / 2, runway_h - 104, false);
  threshold(sprite, 8, 48);
  runway_number(sprite, "18", runway_w / 2, 56, true);
  for (int y : {runway_h - 170, 150}) {
    rectfill(sprite, 22, y, 29, y + 23, colour(base::paint));
    rectfill(sprite, runway_w - 30, y, runway_w - 23, y + 23, colour(base::paint));
  }
  dashes_down(sprite, runway_w / 2 - 1, 96, runway_h - 118, 2, 20, 14, base::paint);
  // Rubber left by the wheels where aircraft touch down, beyond each aiming point.
  for (int k = 0; k < 6; ++k) {
    const int x = 30 + static_cast<int>(noise(k, 0, 63) * 36);
    const int length = 24 + static_cast<int>(noise(k, 1, 63) * 30);
    for (int top : {runway_h - 150 - length, 176}) {
      rectfill(sprite, x, top, x + 1, top + length, colour(darker(base::asphalt, 0.35)));
    }
  }
  return sprite;
}

BITMAP* draw_building4() {
  // A hangar on its apron, the doors toward the runway on the right and a taxiway out to it.
  // 92 high, so the three in a column leave strips of grass between them.
  constexpr int w = 120;
  constexpr int pad_w = 110;
  BITMAP* sprite = new_sprite(w, pad_h);
  concrete(sprite, 0, 0, pad_w - 1, pad_h - 1, base::concrete, 23, 71);
  concrete(sprite, pad_w - 2, stub_top, w - 1, stub_bottom, base::concrete, 0, 72);
  hline(sprite, 86, taxi_line, w - 1, colour(base::paint_yellow));
  hline(sprite, 86, taxi_line + 1, w - 1, colour(base::paint_yellow));
  hangar(sprite, 14, 10, 80, 78);
  return sprite;
}

BITMAP* draw_building5() {
  // A fuel depot: two tanks and a pump house on a concrete pad.
  constexpr int w = 130;
  constexpr int h = pad_h;
  BITMAP* sprite = new_sprite(w, h);
  concrete(sprite, 0, 0, w - 1, h - 1, base::concrete, 26, 73);
  hline(sprite, 0, taxi_line, 12, colour(base::paint_yellow));
  hline(sprite, 0, taxi_line + 1, 12, colour(base::paint_yellow));
  // A low wall round the tanks, to hold a spill.
  rect(sprite, 62, 6, 120, 84, colour(base::concrete_dark));
  BITMAP* thing = new_sprite(w, h);
  Part_map map(w, h);
  fuel_tank(map, 91, 26, 15);
  fuel_tank(map, 91, 62, 15);
  map.begin(base::roof_olive, Finish::flat, 0.3);
  rectfill(map.layer(), 14, 24, 48, 68, map.ink());
  map.begin(lighter(base::roof_olive, 0.15), Finish::flat, 0.2);
  rectfill(map.layer(), 18, 28, 44, 64, map.ink());
  map.begin(base::concrete, Finish::flat, 0.3);
  rectfill(map.layer(), 24, 34, 31, 40, map.ink());
  rectfill(map.layer(), 34, 50, 40, 57, map.ink());
  map.paint(thing, 0, 0, 0.0);
  outline_sprite(thing, base::edge);
  stand_on(sprite, thing, 6, base::shadow);
  destroy_bitmap(thing);
  return sprite;
}
