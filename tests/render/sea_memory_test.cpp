#include "render/sea_memory.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/game_state.h"
#include "base/pictures.h"
#include "render/sea.h"
#include "support/play_folder.h"
#include "support/test_pictures.h"

namespace {

bool same_pixels(BITMAP* a, BITMAP* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(a->line[y], b->line[y], static_cast<size_t>(a->w) * 4) != 0) {
      return false;
    }
  }
  return true;
}

// Waves scattered over and around the screen, entering it from above as the frames go by, many
// of them over one another; every fifth shows a larger fourth picture for its one frame, so that
// a picture is also seen giving way to a smaller one.
std::vector<Wave> scattered_waves(BITMAP* const (&pictures)[4], BITMAP* larger) {
  std::vector<Wave> waves(250);
  uint32_t draw = 12345;
  const auto next = [&](uint32_t values) {
    draw = draw * 1103515245u + 12345u;
    return static_cast<int32_t>((draw >> 8) % values);
  };
  for (size_t w = 0; w < waves.size(); ++w) {
    Wave& wave = waves[w];
    for (int k = 0; k < 4; ++k) {
      wave.pictures[k] = pictures[k];
    }
    if (w % 5 == 0) {
      wave.pictures[3] = larger;
    }
    wave.frame = next(4);
    wave.counter = next(14);
    wave.x = next(760) - 60;
    wave.y = next(2000) - 1500;
  }
  return waves;
}

// Frame after frame, the sea the memory puts on the target is the sea drawn whole (the blue, the
// waves, the islands): while waves change their pictures, enter and leave the screen, over a
// rewind and the frames after it.
TEST(Sea_memory_test, EveryFrameIsTheSeaDrawnWhole) {
  Play_folder folder;
  BITMAP* pictures[4];
  const char* const files[4] = {"data/wave1.bmp", "data/wave2.bmp", "data/wave3.bmp",
                                "data/wave4.bmp"};
  for (int k = 0; k < 4; ++k) {
    pictures[k] = load_checked_bmp(files[k]);
    ASSERT_NE(pictures[k], nullptr) << files[k];
  }
  BITMAP* table[20] = {};
  for (int k = 0; k < 7; ++k) {
    const std::string file = "data/island" + std::to_string(k + 1) + ".bmp";
    table[9 + k] = load_checked_bmp(file.c_str());
    ASSERT_NE(table[9 + k], nullptr) << file;
  }
  const Test_picture larger(120, 40, 250, 250, 250);
  std::vector<Wave> remembered = scattered_waves(pictures, larger);
  std::vector<Wave> whole = remembered;
  Test_target from_memory;
  Test_target drawn_whole;
  stop = rewind_signal;
  draw_isles(drawn_whole, table);
  move_isles_on();
  {
    Sea_memory memory;
    EXPECT_EQ(kept_sea_memory(), &memory);
    int mismatches = 0;
    for (int frame = 0; frame < 1500; ++frame) {
      // Twice a rewind, as at the end of a mission and in a failure countdown.
      stop = frame == 700 || frame == 701 || frame == 1200 ? rewind_signal : 0;
      clear_to_color(drawn_whole, makecol(0, 0, 255));
      for (const Wave& wave : whole) {
        draw_wave(wave, drawn_whole);
      }
      draw_isles(drawn_whole, table);
      for (Wave& wave : whole) {
        move_wave_on(wave);
      }
      // The memory moves the islands on for both.
      memory.draw(from_memory, remembered.data(), static_cast<int>(remembered.size()), table);
      if (!same_pixels(from_memory, drawn_whole) && ++mismatches <= 3) {
        ADD_FAILURE() << "frame " << frame;
      }
    }
    stop = 0;
  }
  EXPECT_EQ(kept_sea_memory(), nullptr) << "given up with the mission";
  for (BITMAP* picture : pictures) {
    destroy_bitmap(picture);
  }
  for (int k = 0; k < 7; ++k) {
    destroy_bitmap(table[9 + k]);
  }
}

}  // namespace
