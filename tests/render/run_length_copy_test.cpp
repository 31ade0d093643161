/*
 * Checks a Run_length_copy held for a single picture: while it lives, draw_at must leave exactly
 * the pixels it left without it, and once it is gone the lookup must find nothing. Both drawings
 * go through the same helper, over the same background and at the same places.
 */
#include "render/run_length_copies.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include "base/pictures.h"
#include "render/sprite.h"
#include "support/play_folder.h"

namespace {

// What draw_at leaves on a busy background, for the picture at each place (inside, and clipped
// at every edge).
std::vector<int> drawn(BITMAP* picture) {
  BITMAP* target = create_bitmap(640, 480);
  for (int y = 0; y < target->h; ++y) {
    for (int x = 0; x < target->w; ++x) {
      putpixel(target, x, y, makecol(x % 256, y % 256, (x * y) % 256));
    }
  }
  for (const auto& [x, y] : {std::pair{100, 120}, {-60, -40}, {560, 420}, {-300, 0}, {700, 10}}) {
    draw_at(target, picture, x, y);
  }
  std::vector<int> pixels;
  for (int y = 0; y < target->h; ++y) {
    for (int x = 0; x < target->w; ++x) {
      pixels.push_back(getpixel(target, x, y));
    }
  }
  destroy_bitmap(target);
  return pixels;
}

TEST(Run_length_copy_test, DrawsPixelForPixelWhatTheMaskedCopyDrawsAndOnlyWhileKept) {
  Play_folder folder;
  for (const char* file : {"data/terrain.bmp", "data/tree1.bmp", "data/explode2.bmp"}) {
    SCOPED_TRACE(file);
    BITMAP* picture = load_checked_bmp(file);
    ASSERT_NE(picture, nullptr);
    // Must come before the copy is made, or both results would be drawn through it.
    const std::vector<int> masked = drawn(picture);
    {
      // The block ends the copy's life before its picture is destroyed.
      Run_length_copy copy(picture);
      EXPECT_NE(run_length_copy_of(picture), nullptr);
      EXPECT_TRUE(drawn(picture) == masked);
    }
    EXPECT_EQ(run_length_copy_of(picture), nullptr) << "given up with its keeper";
    destroy_bitmap(picture);
  }
}

}  // namespace
