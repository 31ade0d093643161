#include "render/ground_memory.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/game_state.h"
#include "base/pictures.h"
#include "render/sprite.h"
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

// A strip of scenery as the layers draw it: pictures at fixed places, moved down the screen a
// row a frame by a scroll position of its own, which a frame drawn while `stop` is 99 rewinds.
class Strip {
 public:
  explicit Strip(const std::vector<BITMAP*>& pictures) : pictures_(pictures) {}
  void operator()(BITMAP* target) {
    clear_to_color(target, makecol(0, 128, 0));
    for (size_t k = 0; k < 60; ++k) {
      const int x = static_cast<int>((k * 97) % 600) - 40;
      const int dy = 479 - static_cast<int>((k * 331) % 1900);
      draw_at(target, pictures_[k % pictures_.size()], x, dy + scroll_);
    }
    ++scroll_;
    if (stop == rewind_signal) {
      scroll_ = 0;
    }
  }

 private:
  std::vector<BITMAP*> pictures_;
  int scroll_ = 0;
};

// Frame after frame, the ground the memory puts on the target is the ground drawn whole: past
// the wrap of its rows, over a rewind and the frames after it.
TEST(Ground_memory_test, EveryFrameIsTheGroundDrawnWhole) {
  Play_folder folder;
  std::vector<BITMAP*> pictures;
  for (const char* file : {"data/terrain.bmp", "data/tree1.bmp", "data/building3.bmp",
                           "data/road.bmp", "data/car1_2.bmp", "data/starting_line.bmp"}) {
    pictures.push_back(load_checked_bmp(file));
    ASSERT_NE(pictures.back(), nullptr) << file;
  }
  stop = 0;
  Strip remembered(pictures);
  Strip whole(pictures);
  Test_target from_memory;
  Test_target drawn_whole;
  {
    Ground_memory memory;
    EXPECT_EQ(kept_ground_memory(), &memory);
    int mismatches = 0;
    for (int frame = 0; frame < 1500; ++frame) {
      // Twice a rewind, as at the end of a mission and in a failure countdown.
      stop = frame == 700 || frame == 701 || frame == 1200 ? rewind_signal : 0;
      memory.draw(from_memory, [&](BITMAP* on) { remembered(on); });
      whole(drawn_whole);
      if (!same_pixels(from_memory, drawn_whole) && ++mismatches <= 3) {
        ADD_FAILURE() << "frame " << frame;
      }
    }
    stop = 0;
  }
  EXPECT_EQ(kept_ground_memory(), nullptr) << "given up with the mission";
  for (BITMAP* picture : pictures) {
    destroy_bitmap(picture);
  }
}

}  // namespace
