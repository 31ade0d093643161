#include "render/scrolling_picture.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <vector>

#include "support/test_pictures.h"

namespace {

// A pixel of its own for every row and column.
int colour_at(int x, int y) {
  return makecol(x % 256, y % 256, (x / 256) * 64 + (y / 256) * 16);
}

void paint(BITMAP* bitmap) {
  for (int y = 0; y < bitmap->h; ++y) {
    for (int x = 0; x < bitmap->w; ++x) {
      putpixel(bitmap, x, y, colour_at(x, y));
    }
  }
}

// Moved down, the picture's rows are one lower and its bottom row is on top; the copy puts it
// on a target as blit() would: whole, within a target's clipping, into another depth.
TEST(Scrolling_picture_test, MovesDownARowAndCopiesAsBlitDoes) {
  Scrolling_picture picture;
  ASSERT_NE(picture.bitmap(), nullptr);
  paint(picture.bitmap());
  picture.move_down();
  picture.move_down();
  Test_target whole;
  picture.copy_to(whole);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {5, 1}, {639, 2}, {7, 479}}) {
    EXPECT_EQ(whole.at(x, y), colour_at(x, (y + 478) % 480)) << x << ", " << y;
  }

  Test_target clipped;
  Test_target blitted;
  for (BITMAP* target : {static_cast<BITMAP*>(clipped), static_cast<BITMAP*>(blitted)}) {
    set_clip_rect(target, 100, 50, 299, 149);
  }
  picture.copy_to(clipped);
  blit(picture.bitmap(), blitted, 0, 0, 0, 0, 640, 480);
  EXPECT_TRUE(pixels_of(clipped) == pixels_of(blitted));
  EXPECT_EQ(clipped.at(99, 60), makecol(0, 0, 0));
  EXPECT_EQ(clipped.at(100, 60), colour_at(100, 58));

  BITMAP* deeper = create_bitmap_ex(24, 640, 480);
  ASSERT_NE(deeper, nullptr);
  picture.copy_to(deeper);
  const int shown = colour_at(10, 478);
  EXPECT_EQ(getpixel(deeper, 10, 0), makecol24(getr32(shown), getg32(shown), getb32(shown)));
  destroy_bitmap(deeper);
}

}  // namespace
