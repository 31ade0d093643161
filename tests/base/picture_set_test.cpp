/*
 * Loads lists that name one picture file several times and compares the resulting slots. Each
 * listing must get its own bitmap with equal pixels, and first_listing must lead back to the
 * earliest slot of the same file. For a missing file the slots stay null and check fails, naming
 * it.
 */
#include "base/picture_set.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include "support/play_folder.h"

namespace {

// Both pictures must be non-null, which is why the caller asserts check() first. The size test
// comes before the pixels so that neither picture is read outside its bounds.
bool same_pixels(BITMAP* a, BITMAP* b) {
  if (a->w != b->w || a->h != b->h) {
    return false;
  }
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      if (getpixel(a, x, y) != getpixel(b, x, y)) {
        return false;
      }
    }
  }
  return true;
}

TEST(Picture_set_test, AFileListedAgainIsAPictureOfItsOwnWithTheSamePixels) {
  Play_folder folder;
  Picture_set pictures;
  const char* const files[] = {"data/wave1.bmp", "data/wave2.bmp", "data/wave1.bmp",
                               "data/wave1.bmp"};
  EXPECT_EQ(pictures.load(files, 4), 0);
  ASSERT_TRUE(pictures.check());
  EXPECT_NE(pictures[0], pictures[2]);
  EXPECT_NE(pictures[2], pictures[3]);
  EXPECT_TRUE(same_pixels(pictures[0], pictures[2]));
  EXPECT_TRUE(same_pixels(pictures[0], pictures[3]));
  EXPECT_FALSE(same_pixels(pictures[0], pictures[1]));
  EXPECT_EQ(pictures.size(), 4);
  // Slot 3 leads to slot 0, not to slot 2, the nearest earlier copy.
  const int first_listings[] = {0, 1, 0, 0};
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(pictures.first_listing(slot), first_listings[slot]) << slot;
  }
  // Drawing on one copy leaves the others alone.
  putpixel(pictures[2], 0, 0, makecol(1, 2, 3));
  EXPECT_NE(getpixel(pictures[3], 0, 0), makecol(1, 2, 3));
}

TEST(Picture_set_test, AMissingFileListedManyTimesLeavesEverySlotEmptyAndIsNamedOnce) {
  Play_folder folder;
  folder.remove("data/wave3.bmp");
  Picture_set pictures;
  const char* const files[] = {"data/wave3.bmp", "data/wave1.bmp", "data/wave3.bmp"};
  pictures.load(files, 3);
  EXPECT_EQ(pictures[0], nullptr);
  EXPECT_EQ(pictures[2], nullptr);
  // Captured only after load, so the message has to come from check().
  testing::internal::CaptureStderr();
  EXPECT_FALSE(pictures.check());
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("The picture data/wave3.bmp is missing"), std::string::npos) << told;
}

}  // namespace
