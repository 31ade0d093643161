#include "render/run_length_copies.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/picture_set.h"
#include "base/pictures.h"
#include "render/sprite.h"
#include "support/play_folder.h"

namespace {

// What draw_at leaves on a busy background, for the picture at each place: inside, clipped at
// every edge and corner, and wholly outside; on the whole target, and clipped to slivers and
// boxes of it, as a remembered frame draws its new top row and the places that changed.
std::vector<int> drawn(BITMAP* picture) {
  BITMAP* target = create_bitmap(640, 480);
  for (int y = 0; y < target->h; ++y) {
    for (int x = 0; x < target->w; ++x) {
      putpixel(target, x, y, makecol(x % 256, y % 256, (x * y) % 256));
    }
  }
  const int w = picture->w;
  const int h = picture->h;
  const std::pair<int, int> places[] = {
      {100, 120}, {-60, -40},   {560, 420},    {-300, 0},    {700, 10},      {1 - w, 200},
      {639, 200}, {300, 1 - h}, {300, 479},    {-w, 100},    {640, 100},     {200, -h},
      {200, 480}, {-400, -400}, {1000, -1100}, {-200, -200}, {300, 440 - h},
  };
  struct Clip {
    int left;
    int top;
    int right;
    int bottom;
  };
  const Clip clips[] = {{0, 0, 639, 479},   {0, 0, 639, 0},    {0, 479, 639, 479},
                        {0, 130, 639, 131}, {50, 60, 130, 90}, {300, 0, 301, 479},
                        {90, 125, 110, 125}};
  for (const Clip& clip : clips) {
    set_clip_rect(target, clip.left, clip.top, clip.right, clip.bottom);
    for (const auto& [x, y] : places) {
      draw_at(target, picture, x, y);
    }
  }
  set_clip_rect(target, 0, 0, 639, 479);
  std::vector<int> pixels;
  for (int y = 0; y < target->h; ++y) {
    for (int x = 0; x < target->w; ++x) {
      pixels.push_back(getpixel(target, x, y));
    }
  }
  destroy_bitmap(target);
  return pixels;
}

// Every picture the game draws masked, through its copy, draws what the masked copy draws.
TEST(Run_length_copies_test, EveryPictureDrawsPixelForPixelWhatTheMaskedCopyDrawsWhileKept) {
  Play_folder folder;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("data")) {
    if (entry.path().extension() == ".bmp") {
      files.push_back("data/" + entry.path().filename().string());
    }
  }
  // Without this an empty folder would let the loop below pass with nothing compared.
  ASSERT_GE(files.size(), 40u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    BITMAP* picture = load_checked_bmp(file.c_str());
    ASSERT_NE(picture, nullptr);
    // Taken before a copy is kept, so that this is the plain masked drawing.
    const std::vector<int> masked = drawn(picture);
    {
      // The inner block ends the keeper while the picture still exists, so that the lookup after
      // it is made with a valid pointer.
      Run_length_copies copies;
      copies.keep(picture);
      EXPECT_NE(run_length_copy_of(picture), nullptr);
      EXPECT_TRUE(drawn(picture) == masked);
    }
    EXPECT_EQ(run_length_copy_of(picture), nullptr) << "given up with its keeper";
    destroy_bitmap(picture);
  }
}

TEST(Run_length_copies_test, AFileListedAgainSharesTheCopyOfItsFirstReading) {
  Play_folder folder;
  Picture_set pictures;
  const char* const files[] = {"data/wave1.bmp", "data/wave2.bmp", "data/wave1.bmp",
                               "data/wave2.bmp", "data/wave1.bmp"};
  pictures.load(files, 5);
  ASSERT_TRUE(pictures.check());
  {
    Run_length_copies copies;
    copies.keep(pictures);
    for (int slot = 0; slot < 5; ++slot) {
      SCOPED_TRACE(slot);
      ASSERT_NE(run_length_copy_of(pictures[slot]), nullptr);
      // Slots 2 and 4 repeat slot 0, and slot 3 repeats slot 1, so five slots come down to two
      // copies.
      EXPECT_EQ(run_length_copy_of(pictures[slot]),
                run_length_copy_of(pictures[pictures.first_listing(slot)]));
    }
    EXPECT_NE(run_length_copy_of(pictures[0]), run_length_copy_of(pictures[1]));
    // A second keeper of the same pictures keeps nothing more, and gives up nothing of the first.
    {
      // This keeper ends at once; had it taken over the copies, the lookup after the block would
      // find none.
      Run_length_copies again;
      again.keep(pictures);
    }
    EXPECT_NE(run_length_copy_of(pictures[4]), nullptr) << "still the first keeper's";
  }
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(run_length_copy_of(pictures[slot]), nullptr) << slot;
  }
}

}  // namespace
