#include "palettes.h"
#include "part_map.h"
#include "paving.h"
#include "recipes.h"

// The road of mission 1 crosses the whole screen, so it is 640 wide: footpaths and a verge of
// shrubs either side of two lanes. The lanes are placed so that the car drawn 80 pixels below
// the road's top edge drives in the lower one; the other cars stand on the verges and by the
// town.

namespace {

constexpr int road_w = 640;
constexpr int road_h = 126;
// Rows of the road picture, from the top.
constexpr int path_top = 10;   // footpath
constexpr int kerb_top = 18;   // kerb stones
constexpr int lanes_top = 20;  // asphalt
constexpr int lanes_bottom = 107;
constexpr int path_bottom = 117;

// A vehicle: body parts lit from the top-left, outlined.
BITMAP* vehicle(int w, int h, Part_map& map) {
  BITMAP* sprite = new_sprite(w, h);
  map.paint(sprite, 0, 0, 0.1);
  outline_sprite(sprite, base::edge);
  return sprite;
}

// A vehicle may stand on grass or on the road: its shadow darkens either.
BITMAP* with_shadow(BITMAP* sprite) {
  drop_shadow(sprite, 2, {16, 32, 16});
  return sprite;
}

// Shrubs along a verge, at irregular spacing.
void verge(BITMAP* sprite, int y, uint32_t seed) {
  BITMAP* thing = new_sprite(sprite->w, sprite->h);
  Part_map map(sprite->w, sprite->h);
  for (int x = 12; x < road_w - 8; x += 52 + static_cast<int>(noise(x, y, seed) * 40)) {
    const int r = 3 + static_cast<int>(noise(x, y, seed + 1) * 3);
    map.begin(noise(x, y, seed + 2) > 0.5 ? base::leaf : base::leaf_light, Finish::dome, 0.25);
    circlefill(map.layer(), x, y, r, map.ink());
    circlefill(map.layer(), x + r, y + 1, r - 1, map.ink());
  }
  map.paint(thing, 0, 0, 0.0);
  outline_sprite(thing, base::edge);
  stand_on(sprite, thing, 2, base::shadow);
  destroy_bitmap(thing);
}

}  // namespace

BITMAP* draw_road() {
  BITMAP* sprite = new_sprite(road_w, road_h);
  concrete(sprite, 0, path_top, road_w - 1, kerb_top - 1, base::concrete, 10, 111);
  concrete(sprite, 0, lanes_bottom + 3, road_w - 1, path_bottom, base::concrete, 10, 112);
  verge(sprite, 4, 114);
  verge(sprite, path_bottom + 4, 115);
  hline(sprite, 0, kerb_top, road_w - 1, colour(lighter(base::concrete, 0.25)));
  hline(sprite, 0, kerb_top + 1, road_w - 1, colour(base::concrete_dark));
  asphalt(sprite, 0, lanes_top, road_w - 1, lanes_bottom, 113);
  hline(sprite, 0, lanes_bottom + 1, road_w - 1, colour(lighter(base::concrete, 0.25)));
  hline(sprite, 0, lanes_bottom + 2, road_w - 1, colour(base::concrete_dark));
  // Edge lines, the dashed centre line and a zebra crossing.
  const int centre = (lanes_top + lanes_bottom) / 2;
  hline(sprite, 0, lanes_top + 3, road_w - 1, colour(base::paint));
  hline(sprite, 0, lanes_bottom - 3, road_w - 1, colour(base::paint));
  dashes_across(sprite, centre - 1, 0, road_w - 1, 2, 24, 16, base::paint);
  rectfill(sprite, 470, lanes_top + 6, 530, lanes_bottom - 6, colour(base::asphalt));
  for (int y = lanes_top + 7; y < lanes_bottom - 7; y += 8) {
    rectfill(sprite, 474, y, 526, y + 3, colour(base::paint));
  }
  // Drains along the kerbs.
  for (int x = 60; x < road_w; x += 160) {
    rectfill(sprite, x, lanes_top + 1, x + 5, lanes_top + 2, colour(darker(base::asphalt, 0.4)));
    rectfill(sprite, x + 80, lanes_bottom - 2, x + 85, lanes_bottom - 1,
             colour(darker(base::asphalt, 0.4)));
  }
  return sprite;
}

// The shape of a car body seen from above, nose to the right: rounded corners.
void car_body(Part_map& map, int left, int top, int right, int bottom, Rgb paint) {
  map.begin(paint, Finish::flat, 0.3);
  rectfill(map.layer(), left + 2, top, right - 2, bottom, map.ink());
  rectfill(map.layer(), left, top + 2, right, bottom - 2, map.ink());
  rectfill(map.layer(), left + 1, top + 1, right - 1, bottom - 1, map.ink());
}

void wheels(Part_map& map, int left, int right, int top, int bottom) {
  map.begin({30, 30, 34}, Finish::flat, 0.0);
  for (int x : {left, right}) {
    rectfill(map.layer(), x, top, x + 4, top, map.ink());
    rectfill(map.layer(), x, bottom, x + 4, bottom, map.ink());
  }
}

BITMAP* draw_car1() {
  // A red saloon driving to the right: bonnet, windscreen, roof, rear window and boot.
  constexpr int w = 44;
  constexpr int h = 24;
  Part_map map(w, h);
  const Rgb paint{200, 40, 36};
  wheels(map, 7, 30, 3, 20);
  car_body(map, 2, 4, 39, 19, paint);
  map.begin({44, 56, 80}, Finish::flat, 0.3);  // glass
  rectfill(map.layer(), 10, 6, 31, 17, map.ink());
  map.begin(lighter(paint, 0.08), Finish::flat, 0.25);  // the roof, side windows either side
  rectfill(map.layer(), 13, 7, 26, 16, map.ink());
  map.begin({250, 240, 190}, Finish::flat, 0.0);  // headlamps
  rectfill(map.layer(), 39, 6, 39, 7, map.ink());
  rectfill(map.layer(), 39, 16, 39, 17, map.ink());
  map.begin({120, 16, 16}, Finish::flat, 0.0);  // tail lamps
  rectfill(map.layer(), 2, 6, 2, 7, map.ink());
  rectfill(map.layer(), 2, 16, 2, 17, map.ink());
  return with_shadow(vehicle(w, h, map));
}

BITMAP* army_lorry() {
  // A cab and a canvas-covered load bed with hoops under the canvas.
  constexpr int w = 54;
  constexpr int h = 26;
  Part_map map(w, h);
  const Rgb olive{96, 104, 56};
  wheels(map, 6, 38, 3, 22);
  map.begin(darker(olive, 0.3), Finish::flat, 0.0);  // chassis between cab and bed
  rectfill(map.layer(), 34, 6, 37, 19, map.ink());
  car_body(map, 37, 4, 50, 21, olive);
  map.begin({44, 56, 80}, Finish::flat, 0.3);
  rectfill(map.layer(), 45, 6, 47, 19, map.ink());
  car_body(map, 2, 3, 34, 22, {150, 140, 96});  // canvas
  BITMAP* sprite = vehicle(w, h, map);
  for (int x = 7; x < 33; x += 5) {
    vline(sprite, x, 5, 20, colour({124, 114, 76}));
  }
  return sprite;
}

BITMAP* draw_car1_2() {
  return with_shadow(army_lorry());
}
