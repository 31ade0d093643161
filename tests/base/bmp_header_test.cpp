#include "base/bmp_header.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/pictures.h"
#include "missions/level_1.h"
#include "support/game_test.h"

namespace {

void put(std::string& bytes, size_t at, uint32_t value, int length = 4) {
  for (int i = 0; i < length; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
  }
}

// A 1 x 1 picture of `bits` bits a pixel with a palette of 256 colours, its pixels `pixels` as
// stored with `compression` (1 runs of 8 bits, 2 runs of 4 bits).
std::string paletted_picture(uint32_t bits, uint32_t compression, const std::string& pixels) {
  const uint32_t pixels_at = 14 + 40 + 256 * 4;
  std::string bytes(pixels_at, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(bytes, 2, pixels_at + static_cast<uint32_t>(pixels.size()));
  put(bytes, 10, pixels_at);
  put(bytes, 14, 40);
  put(bytes, 18, 1);
  put(bytes, 22, 1);
  put(bytes, 26, 1, 2);
  put(bytes, 28, bits, 2);
  put(bytes, 30, compression);
  put(bytes, 34, static_cast<uint32_t>(pixels.size()));
  put(bytes, 46, 256);
  for (size_t colour = 1; colour < 256; ++colour) {
    put(bytes, 54 + 4 * colour, 0xffffff);
  }
  return bytes + pixels;
}

class Bmp_header_test : public Game_test {
 protected:
  // A real picture of the game, as velmo-art wrote it: 32 bits, bottom row first.
  std::string terrain = folder.read("data/terrain.bmp");
};

TEST_F(Bmp_header_test, DamagedHeadersNeverReachTheLoader) {
  ASSERT_GT(terrain.size(), 54u);
  const struct {
    const char* what;
    std::string (*damage)(std::string);
  } cases[] = {
      {"65536 x 65536",
       [](std::string b) {
         put(b, 18, 65536);
         put(b, 22, 65536);
         return b;
       }},
      {"2147483647 x 1",
       [](std::string b) {
         put(b, 18, 2147483647);
         put(b, 22, 1);
         return b;
       }},
      {"20000 x 20000",
       [](std::string b) {
         put(b, 18, 20000);
         put(b, 22, 20000);
         return b;
       }},
      {"a height of 2147483647",
       [](std::string b) {
         put(b, 22, 2147483647);
         return b;
       }},
      {"the most negative height",
       [](std::string b) {
         put(b, 22, 0x80000000u);
         return b;
       }},
      // Rows stored top first: Allegro's loader does not read them.
      {"a negative height",
       [](std::string b) {
         put(b, 22, static_cast<uint32_t>(-20));
         return b;
       }},
      {"no width",
       [](std::string b) {
         put(b, 18, 0);
         return b;
       }},
      {"pixels cut short", [](std::string b) { return b.substr(0, b.size() - 1); }},
      {"pixels beyond the end",
       [](std::string b) {
         put(b, 10, 0x7fffffff);
         return b;
       }},
      {"pixels inside the header",
       [](std::string b) {
         put(b, 10, 20);
         return b;
       }},
      {"7 bits a pixel",
       [](std::string b) {
         put(b, 28, 7, 2);
         return b;
       }},
      {"a compression it does not know",
       [](std::string b) {
         put(b, 30, 4);
         return b;
       }},
      {"two planes",
       [](std::string b) {
         put(b, 26, 2, 2);
         return b;
       }},
      {"an unknown header",
       [](std::string b) {
         put(b, 14, 1000);
         return b;
       }},
      {"not a BMP",
       [](std::string b) {
         b[0] = 'P';
         return b;
       }},
      {"the header alone", [](std::string b) { return b.substr(0, 54); }},
      {"empty", [](std::string) { return std::string(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("damaged.bmp", c.damage(terrain));
    EXPECT_FALSE(bmp_header_sound("damaged.bmp"));
    EXPECT_EQ(load_checked_bmp("damaged.bmp"), nullptr);
  }
}

// The loader follows a picture's runs wherever they lead, past the end of its buffer: the game's
// own pictures never use them, so no run-length picture reaches it.
TEST_F(Bmp_header_test, RunLengthPicturesNeverReachTheLoader) {
  const struct {
    const char* what;
    uint32_t bits;
    uint32_t compression;
    std::string pixels;
  } cases[] = {
      {"8 bits: runs of 255 pixels into one", 8, 1, std::string("\xff\x01\xff\x01\x00\x01", 6)},
      {"4 bits: a run of 255 pixels into one", 4, 2, std::string("\xff\x11\x00\x01", 4)},
      {"8 bits: a run that fits", 8, 1, std::string("\x01\x01\x00\x01", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("runs.bmp", paletted_picture(c.bits, c.compression, c.pixels));
    // Asserted first: when it fails, the loader is never called with the picture.
    ASSERT_FALSE(bmp_header_sound("runs.bmp"));
    EXPECT_EQ(load_checked_bmp("runs.bmp"), nullptr);
  }
  // The same picture, stored plainly, loads.
  folder.write("plain.bmp", paletted_picture(8, 0, std::string("\x01\x00\x00\x00", 4)));
  BITMAP* plain = load_checked_bmp("plain.bmp");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(getpixel(plain, 0, 0), makecol(255, 255, 255));
  destroy_bitmap(plain);
}

TEST_F(Bmp_header_test, SoundPicturesStillLoad) {
  folder.write("sound.bmp", terrain);
  EXPECT_TRUE(bmp_header_sound("sound.bmp"));
  BITMAP* picture = load_checked_bmp("sound.bmp");
  ASSERT_NE(picture, nullptr);
  destroy_bitmap(picture);
  // Allegro's own writer, in a depth the game never uses, with a palette.
  BITMAP* eight = create_bitmap_ex(8, 30, 20);
  clear_to_color(eight, 3);
  PALETTE palette;
  get_palette(palette);
  ASSERT_EQ(save_bmp("eight.bmp", eight, palette), 0);
  destroy_bitmap(eight);
  EXPECT_TRUE(bmp_header_sound("eight.bmp"));
  // Every picture the generator draws.
  for (const auto& entry : std::filesystem::directory_iterator("data")) {
    if (entry.path().extension() == ".bmp") {
      SCOPED_TRACE(entry.path().string());
      BITMAP* drawn = load_checked_bmp(entry.path().c_str());
      EXPECT_NE(drawn, nullptr);
      if (drawn != nullptr) {
        destroy_bitmap(drawn);
      }
    }
  }
}

TEST_F(Bmp_header_test, DamagedPictureIsNamedAsAMissingOneAndTheMissionDoesNotStart) {
  std::string damaged = terrain;
  put(damaged, 18, 65536);
  put(damaged, 22, 65536);
  folder.remove("data/terrain.bmp");
  folder.write("data/terrain.bmp", damaged);
  testing::internal::CaptureStderr();
  {
    Level_1 mission;
    EXPECT_FALSE(mission.ready());
  }
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("The picture data/terrain.bmp is missing or damaged"), std::string::npos)
      << told;
}

}  // namespace
