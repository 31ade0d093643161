/*
 * Draws the six ground layers: the tiles from position arrays the caller owns, the other five from
 * fixed tables. Each display function draws at its own static scroll count and then hands that
 * count to scroll_on(). The counts are separate but have to stay equal, because the tables place
 * items of one layer relative to those of another; so each function is called once per frame.
 */
#include "render/level_1_scenery.h"

#include "render/scenery_strip.h"
#include "render/sprite.h"

namespace {

// Each list is in drawing order, each picture over the ones before; `picture` numbers the
// layer's pictures in the order of its arguments.

// clang-format off
constexpr Scenery_item forest_items[] = {
    // picture  x    dy
    {0, 200,  100},
    {1, 130,   92},
    {0, 300,  300},
    {0, 100, -100},
    {0, 400, -200},
    {0, 330, -210},
    {0, 100, -210},
    {0, 150, -425},
    {1, 130, -325},
    {0, 350, -525},
    {0, 250, -475},
};

// The starting line, then a column of left buildings and a column of right buildings.
constexpr Scenery_item airport_items[] = {
    {0, 200, -1100},
    {1,  80,  -900},
    {1,  80,  -800},
    {1,  80,  -700},
    {2, 310,  -900},
    {2, 310,  -800},
    {2, 310,  -700},
};

// An item's row is its dy plus the scroll: the road starts 1500 rows above the screen and reaches
// row 0 at a scroll of 1500.
constexpr Scenery_item road_items[] = {
    {0, 0, -1500},
};

// At equal scroll the first car stays 80 rows below the road's own position (-1420 against -1500);
// a layer that missed a call would slide against the other.
constexpr Scenery_item car_items[] = {
    {0, 200, -1420},
    {1, 400, -1220},
    {0, 600, -1520},
    {2, 110, -1120},
    {1, 210, -1600},
    {0, 310, -1720},
    {2, 400, -1700},
};

constexpr Scenery_item building_items[] = {
    {0, 110, -1800},
    {1, 350, -1900},
    {0, 250, -2050},
    {1,  70, -2150},
    {0, 340, -2350},
    {2,   8, -3000},
};
// clang-format on

}  // namespace

void display_ground(BITMAP* tile, BITMAP* target, int count, const int* x_positions,
                    const int* y_positions) {
  // The count lasts between calls, and the caller's positions are left unchanged. With
  // y_positions[k] = -100 and a scroll of 150, tile k is drawn at row 50.
  static int32_t i = 0;
  for (int k = 0; k < count; ++k) {
    draw_at(target, tile, x_positions[k], y_positions[k] + i);
  }
  scroll_on(i);
}

void display_forests(BITMAP* first_tree, BITMAP* second_tree, BITMAP* target) {
  static int32_t i = 0;
  // The order must match the `picture` numbers in forest_items: 0 is first_tree, 1 is second_tree.
  BITMAP* const pictures[] = {first_tree, second_tree};
  draw_strip(target, pictures, forest_items, i);
  scroll_on(i);
}

void display_airport(BITMAP* starting_line, BITMAP* left_building, BITMAP* right_building,
                     BITMAP* target) {
  static int32_t i = 0;
  BITMAP* const pictures[] = {starting_line, left_building, right_building};
  draw_strip(target, pictures, airport_items, i);
  scroll_on(i);
}

void display_road(BITMAP* road, BITMAP* target) {
  static int32_t i = 0;
  BITMAP* const pictures[] = {road};
  draw_strip(target, pictures, road_items, i);
  scroll_on(i);
}

void display_cars(BITMAP* first_car, BITMAP* second_car, BITMAP* third_car, BITMAP* target) {
  static int32_t i = 0;
  BITMAP* const pictures[] = {first_car, second_car, third_car};
  draw_strip(target, pictures, car_items, i);
  scroll_on(i);
}

void display_buildings(BITMAP* first_building, BITMAP* second_building, BITMAP* third_building,
                       BITMAP* target) {
  static int32_t i = 0;
  BITMAP* const pictures[] = {first_building, second_building, third_building};
  draw_strip(target, pictures, building_items, i);
  scroll_on(i);
}
