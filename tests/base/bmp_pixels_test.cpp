#include "base/bmp_pixels.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/pictures.h"
#include "support/game_test.h"

namespace {

class Bmp_pixels_test : public Game_test {};

// Whether two pictures are the same: depth, size and every pixel.
::testing::AssertionResult same_picture(BITMAP* read, BITMAP* loaded) {
  if (read == nullptr || loaded == nullptr) {
    return ::testing::AssertionFailure()
           << "not read " << (read == nullptr) << " not loaded " << (loaded == nullptr);
  }
  if (bitmap_color_depth(read) != bitmap_color_depth(loaded) || read->w != loaded->w ||
      read->h != loaded->h) {
    return ::testing::AssertionFailure()
           << "read " << bitmap_color_depth(read) << " bits " << read->w << " x " << read->h
           << ", loaded " << bitmap_color_depth(loaded) << " bits " << loaded->w << " x "
           << loaded->h;
  }
  for (int y = 0; y < read->h; ++y) {
    for (int x = 0; x < read->w; ++x) {
      if (getpixel(read, x, y) != getpixel(loaded, x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A picture of every colour in turn, saved by Allegro's own writer in `depth` bits.
void save_picture(const std::string& file, int depth, int width, int height) {
  BITMAP* picture = create_bitmap_ex(depth, width, height);
  ASSERT_NE(picture, nullptr);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int r = (x * 37 + y * 11) % 256;
      const int g = (x * 5 + y * 71) % 256;
      const int b = (x * y + 255 * (x % 3 == 0)) % 256;
      putpixel(picture, x, y, depth == 8 ? (x + y) % 256 : makecol_depth(depth, r, g, b));
    }
  }
  PALETTE palette;
  get_palette(palette);
  ASSERT_EQ(save_bmp(file.c_str(), picture, palette), 0);
  destroy_bitmap(picture);
}

// The pictures read in one go are those Allegro's loader makes of the files: every picture the
// generator draws, and pictures of every depth and of widths that pad their rows differently.
TEST_F(Bmp_pixels_test, EveryPictureReadsAsAllegrosLoaderLoadsIt) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("data")) {
    if (entry.path().extension() == ".bmp") {
      files.push_back(entry.path().string());
    }
  }
  ASSERT_GE(files.size(), 40u);
  for (int depth : {8, 15, 16, 24, 32}) {
    for (int width : {1, 2, 3, 4, 83}) {
      const std::string file =
          "depth" + std::to_string(depth) + "_width" + std::to_string(width) + ".bmp";
      save_picture(file, depth, width, 7);
      files.push_back(file);
    }
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    BITMAP* read = load_checked_bmp(file.c_str());
    BITMAP* loaded = load_bmp(file.c_str(), nullptr);
    EXPECT_TRUE(same_picture(read, loaded));
    for (BITMAP* picture : {read, loaded}) {
      if (picture != nullptr) {
        destroy_bitmap(picture);
      }
    }
  }
}

// A file cut short after its header was judged cannot be read past its end: the loader is given
// the bytes read, not the file again.
TEST_F(Bmp_pixels_test, TheLoaderReadsOnlyTheBytesItIsGiven) {
  save_picture("eight.bmp", 8, 30, 20);
  std::vector<unsigned char> bytes;
  Bmp_layout layout{};
  ASSERT_TRUE(read_sound_bmp("eight.bmp", bytes, layout));
  EXPECT_EQ(layout.bits, 8u);
  std::filesystem::remove("eight.bmp");
  BITMAP* picture = bitmap_of_bmp(bytes, layout);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 30);
  EXPECT_EQ(picture->h, 20);
  destroy_bitmap(picture);
}

}  // namespace
