#include "base/bmp_header.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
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
