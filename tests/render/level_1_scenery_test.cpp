#include "render/level_1_scenery.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <functional>
#include <string>

#include "base/game_state.h"
#include "support/test_pictures.h"

namespace {

// Each layer is drawn with pictures of its own colours, 2 x 2 pixels, so that where a colour
// shows tells which of its pictures was drawn there.
class Level_1_scenery_test : public ::testing::Test {
 protected:
  Level_1_scenery_test() { reset_game_state(); }

  Test_picture pictures[3] = {{2, 2, 200, 0, 0}, {2, 2, 0, 200, 0}, {2, 2, 0, 0, 200}};
  // One ground tile in the corner of the strip, and one 3100 rows up.
  int ground_x[2] = {0, 300};
  int ground_y[2] = {0, -3100};
  Test_target target;
};

struct Layer {
  const char* name;
  std::function<void(BITMAP* const* pictures, BITMAP* target, int* x, int* y)> draw;
};

const Layer layers[] = {
    {"ground",
     [](BITMAP* const* p, BITMAP* t, int* x, int* y) { display_ground(p[0], t, 2, x, y); }},
    {"forests", [](BITMAP* const* p, BITMAP* t, int*, int*) { display_forests(p[0], p[1], t); }},
    {"airport",
     [](BITMAP* const* p, BITMAP* t, int*, int*) { display_airport(p[0], p[1], p[2], t); }},
    {"road", [](BITMAP* const* p, BITMAP* t, int*, int*) { display_road(p[0], t); }},
    {"cars", [](BITMAP* const* p, BITMAP* t, int*, int*) { display_cars(p[0], p[1], p[2], t); }},
    {"buildings",
     [](BITMAP* const* p, BITMAP* t, int*, int*) { display_buildings(p[0], p[1], p[2], t); }},
};
enum { ground, forests, airport, road, cars, buildings };

// A picture of a layer that should stand at (x, dy + scroll) of the strip.
struct Probe {
  int layer;
  int picture;
  int x;
  int dy;
};

const Probe probes[] = {
    {ground, 0, 0, 0},          {ground, 0, 300, -3100},   {forests, 0, 200, 100},
    {forests, 1, 130, 92},      {forests, 0, 300, 300},    {forests, 1, 130, -325},
    {forests, 0, 250, -475},    {airport, 0, 200, -1100},  {airport, 1, 80, -700},
    {airport, 2, 310, -900},    {road, 0, 0, -1500},       {cars, 0, 600, -1520},
    {cars, 1, 400, -1220},      {cars, 2, 110, -1120},     {cars, 0, 310, -1720},
    {buildings, 0, 110, -1800}, {buildings, 1, 70, -2150}, {buildings, 2, 8, -3000},
};

TEST_F(Level_1_scenery_test, EachPictureScrollsOnePixelAFrameAndTheLastFrameRewinds) {
  BITMAP* const p[] = {pictures[0], pictures[1], pictures[2]};
  for (const Probe& probe : probes) {
    const Layer& layer = layers[probe.layer];
    SCOPED_TRACE(std::string(layer.name) + " at x " + std::to_string(probe.x) + ", dy " +
                 std::to_string(probe.dy));
    // Back to the start of the strip, then on until the picture stands on the screen.
    stop = rewind_signal;
    layer.draw(p, target, ground_x, ground_y);
    stop = 0;
    const int row = probe.dy > 20 ? probe.dy : 20;
    for (int frame = 0; frame < row - probe.dy; ++frame) {
      layer.draw(p, target, ground_x, ground_y);
    }
    const int colour = pictures[probe.picture].colour();
    for (int next_row : {row, row + 1}) {
      target.clear();
      layer.draw(p, target, ground_x, ground_y);
      EXPECT_EQ(target.at(probe.x, next_row), colour) << "frame drawing row " << next_row;
      EXPECT_NE(target.at(probe.x, next_row - 1), colour);
    }
    // The last frame of a mission still draws where the strip was; the next starts over.
    stop = rewind_signal;
    target.clear();
    layer.draw(p, target, ground_x, ground_y);
    EXPECT_EQ(target.at(probe.x, row + 2), colour);
    stop = 0;
    target.clear();
    layer.draw(p, target, ground_x, ground_y);
    if (probe.dy >= 0) {
      EXPECT_EQ(target.at(probe.x, probe.dy), colour);
    }
    EXPECT_NE(target.at(probe.x, row + 3), colour);
  }
}

TEST_F(Level_1_scenery_test, GroundOfNoTilesDrawsNothingButKeepsTime) {
  BITMAP* const p[] = {pictures[0], pictures[1], pictures[2]};
  stop = rewind_signal;
  display_ground(p[0], target, 0, ground_x, ground_y);
  stop = 0;
  for (int frame = 0; frame < 5; ++frame) {
    display_ground(p[0], target, 0, ground_x, ground_y);
  }
  EXPECT_EQ(target.at(0, 5), makecol(0, 0, 0));
  display_ground(p[0], target, 1, ground_x, ground_y);
  EXPECT_EQ(target.at(0, 5), pictures[0].colour()) << "five frames have passed";
}

}  // namespace
