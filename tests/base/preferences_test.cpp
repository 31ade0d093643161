#include "base/preferences.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include "support/play_folder.h"
#include "support/write_limit.h"

namespace {

Preferences read_from(const char* bytes) {
  Play_folder folder;
  if (bytes != nullptr) {
    folder.write(preferences_file, bytes);
  }
  return read_preferences(preferences_file);
}

TEST(Preferences_test, EachLineGivesItsValueWithinRangeOrItsDefault) {
  const struct {
    const char* what;
    const char* bytes;  // nullptr: no file at all
    int32_t volume;
    int32_t scale;
    bool pause_on_focus_loss;
    int32_t music = 5;
    bool vsync = false;
  } cases[] = {
      {"as written", "volume 3\nmusic 2\nscale 2\npause_on_focus_loss 0\n", 3, 2, false, 2},
      {"any order, any blanks", "  scale 3\n\nvolume   0\r\n", 0, 3, true},
      {"no file", nullptr, 7, 1, true},
      {"empty file", "", 7, 1, true},
      {"only the scale", "scale 2\n", 7, 2, true},
      {"out of range", "volume 11\nscale 0\n", 10, 1, true},
      {"far out of range", "volume -5\nscale 99999\n", 0, 3, true},
      {"a later line wins", "volume 4\nvolume 9\n", 9, 1, true},
      {"a damaged line gives its default, the others are read",
       "volume 4\nscale big\npause_on_focus_loss 2\nvolume 9 10\n", 7, 1, true},
      {"a number too big to hold", "volume 99999999999999999999\n", 7, 1, true},
      {"binary", "\x01\xff\x00\x7f", 7, 1, true},
      {"the settings file's numbers", "1\n7\n", 7, 1, true},
      {"the music out of range", "music 12\n", 7, 1, true, 10},
      {"the music off", "music 0\n", 7, 1, true, 0},
      {"the music damaged", "music loud\n", 7, 1, true, 5},
      {"vsync on", "vsync 1\n", 7, 1, true, 5, true},
      {"vsync damaged", "vsync 1\nvsync 2\n", 7, 1, true, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Preferences read = read_from(c.bytes);
    EXPECT_EQ(read.volume, c.volume);
    EXPECT_EQ(read.scale, c.scale);
    EXPECT_EQ(read.pause_on_focus_loss, c.pause_on_focus_loss);
    EXPECT_EQ(read.music, c.music);
    EXPECT_EQ(read.vsync, c.vsync);
  }
}

TEST(Preferences_test, BindingsThatCannotFlyGiveTheActionsConcernedTheirDefaults) {
  const struct {
    const char* what;
    const char* bytes;
    int rocket_key;
    int gun_key;
    int rocket_button;
    int gun_button;
  } cases[] = {
      {"chosen", "key_rocket K\nkey_gun L\npad_rocket 5\npad_gun 0\n", KEY_K, KEY_L, 5, 0},
      {"a name no key has", "key_rocket KAY\n", KEY_A, KEY_S, 1, 2},
      {"ESC may not fly", "key_rocket ESC\n", KEY_A, KEY_S, 1, 2},
      {"nor F12", "key_gun F12\n", KEY_A, KEY_S, 1, 2},
      {"a key bound twice", "key_rocket K\nkey_gun K\n", KEY_A, KEY_S, 1, 2},
      {"bound twice with a default", "key_rocket S\n", KEY_A, KEY_S, 1, 2},
      {"a button out of range", "pad_rocket 17\npad_gun -1\n", KEY_A, KEY_S, 1, 2},
      {"a button bound twice", "pad_rocket 6\npad_gun 6\n", KEY_A, KEY_S, 1, 2},
      {"the pause button", "pad_rocket 8\n", KEY_A, KEY_S, 1, 2},
      {"a damaged line", "key_rocket\npad_gun two\n", KEY_A, KEY_S, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bindings read = read_from(c.bytes).bindings;
    EXPECT_EQ(read.keys[action_rocket], c.rocket_key);
    EXPECT_EQ(read.keys[action_gun], c.gun_key);
    EXPECT_EQ(read.buttons[action_rocket], c.rocket_button);
    EXPECT_EQ(read.buttons[action_gun], c.gun_button);
    EXPECT_EQ(read.keys[action_left], KEY_LEFT) << "the other actions keep theirs";
  }
}

TEST(Preferences_test, WritingKeepsTheLinesOfANewerGameAndReplacesTheWholeFileOrNothing) {
  Play_folder folder;
  folder.write(preferences_file,
               "volume 1\nmusic_style loud\nkey_rocket K\nhaptics 3\n\x01 junk line\n");
  Preferences read = read_preferences(preferences_file);
  read.volume = 5;
  read.scale = 3;
  EXPECT_TRUE(write_preferences(preferences_file, read));
  EXPECT_EQ(folder.read(preferences_file),
            "volume 5\nmusic 5\nscale 3\npause_on_focus_loss 1\nvsync 0\n"
            "key_left LEFT\nkey_right RIGHT\nkey_up UP\nkey_down DOWN\n"
            "key_rocket K\nkey_gun S\nkey_blast D\n"
            "pad_left 0\npad_right 0\npad_up 0\npad_down 0\n"
            "pad_rocket 1\npad_gun 2\npad_blast 3\npad_pause 8\npad_back 7\n"
            "music_style loud\nhaptics 3\n");
  const std::string written = folder.read(preferences_file);
  {
    Write_limit full_disk(1);
    read.volume = 9;
    EXPECT_FALSE(write_preferences(preferences_file, read));
  }
  EXPECT_EQ(folder.read(preferences_file), written) << "the old file, whole";
}

TEST(Preferences_test, AHugeDamagedFileKeepsNoMoreThanAFewShortLines) {
  std::string huge;
  for (int i = 0; i < 10000; ++i) {
    huge += "line_" + std::to_string(i) + " " + std::string(50, 'x') + "\n";
  }
  huge += "name_of_a_very_long_line " + std::string(1000, 'y') + "\n";
  const Preferences read = read_from(huge.c_str());
  EXPECT_EQ(read.other_lines.size(), 64u);
}

}  // namespace
