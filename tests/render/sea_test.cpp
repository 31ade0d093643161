/*
 * Steps single waves and the whole strip of islands frame by frame, and tells from the colour at a
 * known place which picture was drawn there. For waves, the sequence of pictures is compared with
 * an expected list put together from runs. For islands, the strip is rewound through the global
 * `stop`, scrolled until the island under test is on the screen, and then checked over the frames
 * around the next rewind.
 */
#include "render/sea.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "base/game_state.h"
#include "support/test_pictures.h"

namespace {

class Sea_test : public ::testing::Test {
 protected:
  Sea_test() { reset_game_state(); }

  // A wave at (100, 100) with the four test pictures.
  Wave wave_at(int frame, int counter) {
    Wave wave{};
    wave.frame = frame;
    wave.counter = counter;
    wave.x = 100;
    wave.y = 100;
    for (int k = 0; k < 4; ++k) {
      wave.pictures[k] = pictures[k];
    }
    return wave;
  }
  // Which picture each of `frames` frames shows, and the rows it shows them at.
  std::vector<int> shown(Wave& wave, int frames) {
    std::vector<int> indices;
    for (int f = 0; f < frames; ++f) {
      target.clear();
      // Read before the step, because step_wave changes `wave.y`. An index of -1 in the result
      // means that none of the four colours stood at this row.
      const int row = wave.y;
      step_wave(wave, target);
      int index = -1;
      for (int k = 0; k < 4; ++k) {
        if (target.at(wave.x, row) == pictures[k].colour()) {
          index = k;
        }
      }
      indices.push_back(index);
    }
    return indices;
  }
  // Parentheses matter here: run_of(2, 14) is fourteen times the value 2, where braces would make
  // a vector of the two numbers.
  static std::vector<int> run_of(int index, int length) { return std::vector<int>(length, index); }
  static std::vector<int> joined(std::initializer_list<std::vector<int>> runs) {
    std::vector<int> all;
    for (const auto& run : runs) {
      all.insert(all.end(), run.begin(), run.end());
    }
    return all;
  }

  Test_picture pictures[4] = {
      {2, 2, 10, 10, 200}, {2, 2, 20, 20, 200}, {2, 2, 30, 30, 200}, {2, 2, 40, 40, 200}};
  Test_target target;
};

// The cycle is 14 + 14 + 1 + 13 = 42 frames. A fresh wave shows its first picture for 12 frames,
// one fewer than later rounds do. The expected list has 68 frames, so the wave ends at row 168.
TEST_F(Sea_test, WaveShowsItsFourPicturesInACycleOfFortyTwoFrames) {
  Wave wave = wave_at(0, 0);
  // The first picture for 12 frames, then the cycle: 14, 14, 1, 13.
  const std::vector<int> expected = joined(
      {run_of(0, 12), run_of(1, 14), run_of(2, 14), run_of(3, 1), run_of(0, 13), run_of(1, 14)});
  EXPECT_EQ(shown(wave, static_cast<int>(expected.size())), expected);
  EXPECT_EQ(wave.y, 100 + static_cast<int>(expected.size())) << "one row down every frame";
  EXPECT_GE(wave.counter, 0);
  EXPECT_LE(wave.counter, 13);
}

// From the fourth picture the first one follows for 11 frames, not 12 or 13, so 1 + 11 frames pass
// before the second picture appears.
TEST_F(Sea_test, WaveCreatedOnItsFourthPictureShowsItOnceAndStartsOver) {
  Wave wave = wave_at(3, 0);
  EXPECT_EQ(shown(wave, 13), joined({run_of(3, 1), run_of(0, 11), run_of(1, 1)}));
}

TEST_F(Sea_test, IslesScrollAndTheLastFrameRewindsThem) {
  BITMAP* table[20] = {};
  Test_picture islands[7] = {{2, 2, 0, 90, 0},  {2, 2, 0, 100, 0}, {2, 2, 0, 110, 0},
                             {2, 2, 0, 120, 0}, {2, 2, 0, 130, 0}, {2, 2, 0, 140, 0},
                             {2, 2, 0, 150, 0}};
  for (int k = 0; k < 7; ++k) {
    table[9 + k] = islands[k];
  }
  const struct {
    int slot;
    int x;
    int dy;
  } probes[] = {{9, 100, 300},  {11, 210, 0},     {10, 320, -500}, {15, 90, -1500},
                {9, 20, -1800}, {14, 130, -2600}, {11, 120, -3000}};
  for (const auto& probe : probes) {
    SCOPED_TRACE(std::to_string(probe.slot) + " at dy " + std::to_string(probe.dy));
    stop = rewind_signal;
    display_isles(target, table);
    stop = 0;
    // Islands that start above row 20 are scrolled down to it. For dy -500 that takes 520 frames,
    // and the next one draws at -500 + 520 = 20; for dy 300 no frame is needed.
    const int row = probe.dy > 20 ? probe.dy : 20;
    for (int frame = 0; frame < row - probe.dy; ++frame) {
      display_isles(target, table);
    }
    const int colour = islands[probe.slot - 9].colour();
    target.clear();
    display_isles(target, table);
    EXPECT_EQ(target.at(probe.x, row), colour);
    // The frame that sees the signal draws at the current scroll position, one row further down,
    // and only then rewinds.
    stop = rewind_signal;
    target.clear();
    display_isles(target, table);
    EXPECT_EQ(target.at(probe.x, row + 1), colour) << "the last frame draws where it would";
    stop = 0;
    target.clear();
    display_isles(target, table);
    EXPECT_NE(target.at(probe.x, row + 2), colour) << "the next starts over";
  }
}

}  // namespace
