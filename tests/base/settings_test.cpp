#include <gtest/gtest.h>

#include "base/game_state.h"
#include "base/settings.h"
#include "program/init.h"
#include "support/play_folder.h"

namespace {

struct Settings_case {
  const char* what;
  const char* bytes;  // nullptr: no file at all
  int32_t screen_mode;
  int32_t game_speed;
  int32_t delay;
};

// Without two readable numbers both values fall back to 1 and 7, so "2\n" loses its valid mode
// too. With two, each is corrected alone: speed 11 becomes 10, and mode 3 becomes 1 while speed 5
// stays.
const Settings_case settings_cases[] = {
    {"full screen, fastest", "2\n10\n", 2, 10, 5},
    {"window, slowest", "1\n1\n", 1, 1, 50},
    {"the built-in speed", "1\n7\n", 1, 7, 20},
    {"one line, any blanks", "  2   3", 2, 3, 40},
    {"no file", nullptr, 1, 7, 20},
    {"empty file", "", 1, 7, 20},
    {"only the screen mode", "2\n", 1, 7, 20},
    {"words", "full\nfast\n", 1, 7, 20},
    {"binary", "\x01\xff\x00\x7f", 1, 7, 20},
    {"a number too big to hold", "2\n99999999999999999999\n", 1, 7, 20},
    {"speed above the range", "1\n11\n", 1, 10, 5},
    {"speed far below the range", "2\n-40\n", 2, 1, 50},
    {"speed 0", "1\n0\n", 1, 1, 50},
    {"unknown screen mode", "3\n5\n", 1, 5, 30},
    {"screen mode 0", "0\n5\n", 1, 5, 30},
};

TEST(Start_settings, FileGivesScreenModeAndTickDelay) {
  for (const Settings_case& c : settings_cases) {
    SCOPED_TRACE(c.what);
    Play_folder folder;
    if (c.bytes != nullptr) {
      folder.write("data/settings.kro",
                   std::string(c.bytes, std::char_traits<char>::length(c.bytes)));
    }
    // `delay` is global: cleared here, it cannot pass on the value of the previous case.
    delay = 0;
    const Settings read = apply_start_settings();
    EXPECT_EQ(read.screen_mode, c.screen_mode);
    EXPECT_EQ(read.game_speed, c.game_speed);
    EXPECT_EQ(delay, c.delay);
    // Start-up only reads: a missing file stays missing, a present one unchanged.
    if (c.bytes == nullptr) {
      EXPECT_FALSE(folder.exists("data/settings.kro"));
    } else {
      EXPECT_EQ(folder.read("data/settings.kro"), c.bytes);
    }
  }
}

TEST(Start_settings, BinaryFileWithNulBytesGivesDefaults) {
  Play_folder folder;
  // The explicit length keeps the bytes after the first NUL.
  folder.write("data/settings.kro", std::string("\0\0\x02\n\x07", 5));
  const Settings read = apply_start_settings();
  EXPECT_EQ(read.screen_mode, 1);
  EXPECT_EQ(read.game_speed, 7);
}

TEST(Start_settings, TickDelayOverTheWholeSpeedRange) {
  const int32_t expected[] = {50, 45, 40, 35, 30, 25, 20, 15, 10, 5};
  for (int32_t speed = 1; speed <= 10; ++speed) {
    EXPECT_EQ(delay_for_game_speed(speed), expected[speed - 1]) << "game speed " << speed;
  }
}

// ALT+ENTER and F11 rewrite the first line only: the game speed stays what the file gave.
TEST(Screen_mode_saved, TheFirstLineTakesTheModeAndTheSpeedStaysAsRead) {
  const struct {
    const char* what;
    const char* bytes;  // nullptr: no file at all
    int32_t mode;
    const char* saved;
  } cases[] = {
      {"to full screen", "1\n3\n", screen_mode_full_screen, "2\n3\n"},
      {"to a window", "2 9", screen_mode_window, "1\n9\n"},
      {"no file: the built-in speed", nullptr, screen_mode_full_screen, "2\n7\n"},
      {"a damaged file: the built-in speed", "full\nfast\n", screen_mode_full_screen, "2\n7\n"},
      {"a speed out of range, brought in", "1\n40\n", screen_mode_full_screen, "2\n10\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Play_folder folder;
    if (c.bytes != nullptr) {
      folder.write("data/settings.kro", c.bytes);
    }
    EXPECT_TRUE(write_screen_mode(settings_file, c.mode));
    EXPECT_EQ(folder.read("data/settings.kro"), c.saved);
  }
}

}  // namespace
