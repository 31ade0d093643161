/*
 * Tests the settings screen, reached with S from the options screen, and the preferences file it
 * saves. The constructor scripts the way in, the test adds its changes and run() adds two ESCs
 * before it opens the options. Values are checked on the screen, in the file and in the global
 * preferences, because some changes count at once and others only from the next start.
 */
#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "base/preferences.h"
#include "platform/seam.h"
#include "screens/game_options.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

// The settings write into the options screen's panel, copied to the menu panel at (31, 148).
constexpr int text_x = 31 + 10;
constexpr int row_x = text_x + 16;
constexpr int value_x = row_x + 160;
constexpr int panel_y = 148;
constexpr int first_row = panel_y + 75;

class Settings_test : public Game_test {
 protected:
  // The options screen, S into the settings, the script, then ESC twice.
  void run(const std::string& settings = "1\n7\n") {
    folder.write("data/settings.kro", settings);
    // Scripted last, so a look booked at the cursor before run() comes while the settings are
    // still open.
    keys.press(KEY_ESC).wait(400).press(KEY_ESC);
    game_options(ptr_delay);
  }
  Settings_test() { keys.wait(20).press(KEY_S, 100).wait(300); }
};

TEST_F(Settings_test, VolumesScaleVsyncAndFocusPauseAreSavedBesideTheSettings) {
  folder.write(preferences_file, "volume 9\nscale 3\n");
  // Up to the loudest and no further, then down twice; the music down to 4; the scale down to 2;
  // vsync on; the focus pause off.
  keys.press(KEY_RIGHT, 100).wait(200).press(KEY_RIGHT, 100).wait(200);
  keys.press(KEY_LEFT, 100).wait(200).press(KEY_LEFT, 100).wait(200);
  // Each pass moves one row down and then changes it: music 5 to 4, scale 3 to 2, vsync to ON,
  // focus pause to OFF. RIGHT turns one switch on and the other off, so it flips them rather than
  // meaning ON.
  for (int right : {0, 0, 1, 1}) {
    keys.press(KEY_DOWN, 100).wait(200).press(right != 0 ? KEY_RIGHT : KEY_LEFT, 100).wait(200);
  }
  look_at(keys, keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, panel_y + 10, "SETTINGS"));
    EXPECT_TRUE(shows(row_x, first_row, "Effects volume"));
    EXPECT_TRUE(shows(value_x, first_row, "8"));
    EXPECT_TRUE(shows(row_x, first_row + 20, "Music volume"));
    EXPECT_TRUE(shows(value_x, first_row + 20, "4"));
    EXPECT_TRUE(shows(value_x, first_row + 40, "2 (1280 x 960)"));
    EXPECT_TRUE(shows(row_x, first_row + 60, "Vsync"));
    EXPECT_TRUE(shows(value_x, first_row + 60, "ON"));
    // Four DOWNs from the first row leave the marker on the fifth, whose explanation is the one
    // shown below.
    EXPECT_TRUE(shows(text_x, first_row + 80, ">"));
    EXPECT_TRUE(shows(row_x, first_row + 80, "Pause on focus loss"));
    EXPECT_TRUE(shows(value_x, first_row + 80, "OFF"));
    EXPECT_TRUE(shows(text_x, panel_y + 205, "Pauses a flight when another"));
  });
  run();
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // file begins and lets other lines follow.
  EXPECT_EQ(folder.read(preferences_file)
                .rfind("volume 8\nmusic 4\nscale 2\npause_on_focus_loss 0\nvsync 1\n", 0),
            0u);
  EXPECT_EQ(folder.read("data/settings.kro"), "1\n7\n") << "its two lines, as they were";
  EXPECT_EQ(preferences.volume, 8) << "the volume counts at once";
  EXPECT_EQ(preferences.music, 4) << "and the music's";
  // The file now says 2, while the running game keeps the scale it started with.
  EXPECT_EQ(preferences.scale, 1) << "the scale from the next start";
  EXPECT_FALSE(preferences.vsync) << "and vsync";
}

TEST_F(Settings_test, VolumeOffSaysSo) {
  // Eight steps bring the default volume down to 0; the music and scale lines expected below are
  // untouched defaults.
  for (int k = 0; k < 8; ++k) {
    keys.press(KEY_LEFT, 100).wait(200);
  }
  look_at(keys, keys.cursor(), [this] { EXPECT_TRUE(shows(value_x, first_row, "0 (off)")); });
  run();
  EXPECT_EQ(folder.read(preferences_file).rfind("volume 0\nmusic 5\nscale 1\n", 0), 0u);
}

}  // namespace
