#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <allegro.h>
#include <sys/stat.h>

#include "base/preferences.h"
#include "base/settings.h"
#include "profiles/high_scores.h"
#include "program/startup.h"
#include "shell/menu.h"
#include "support/game_test.h"

namespace {

using Files_test = Game_test;

// A FIFO (or a device) in place of a file would hold the game at its first read until someone
// wrote into it: the game reads regular files only, and anything else is a missing file.
TEST_F(Files_test, DataFilesThatAreNotRegularFilesReadAsMissing) {
  for (const char* file : {settings_file, preferences_file, high_scores_file, "data/1.kro",
                           "data/2.kro", "data/3.kro"}) {
    ASSERT_EQ(mkfifo(file, 0600), 0) << file;
  }
  const Settings settings = read_settings(settings_file);
  EXPECT_EQ(settings.game_speed, default_settings.game_speed);
  EXPECT_EQ(read_preferences(preferences_file).volume, default_preferences.volume);
  // ESC leaves the menu, so the run ends by itself unless a read blocks on a FIFO.
  keys.press(KEY_1).wait_until(1000).press(KEY_ESC);
  keys.set_patience(2000);
  EXPECT_EQ(run_game(), 0);
  // No name follows the number, since the profile counts as missing.
  EXPECT_TRUE(shows(50, 160, "Current player: 1. "));
}

TEST_F(Files_test, PictureThatIsNotARegularFileIsMissing) {
  // mkfifo fails on a name that exists, so the picture has to go first.
  folder.remove(menu_picture_file);
  ASSERT_EQ(mkfifo(menu_picture_file, 0600), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_game(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("data/menu.bmp is missing or damaged"),
            std::string::npos);
}

TEST_F(Files_test, FoldersThatCannotBeReadHoldNothing) {
  // A link to itself can never be resolved, so it is neither a file nor a folder, yet its name is
  // in use.
  ASSERT_EQ(symlink("loop", "loop"), 0);
  EXPECT_TRUE(regular_files_in("loop").empty());
  EXPECT_TRUE(regular_files_in("no such folder").empty());
  EXPECT_FALSE(is_regular_file("loop"));
  EXPECT_TRUE(path_taken("loop")) << "a link that leads nowhere still takes its name";
  folder.write("data/a.kro", "a");
  mkdir("data/sub", 0700);
  const std::vector<std::string> names = regular_files_in("data");
  // Searched by name, so the test does not depend on the order of the listing.
  EXPECT_NE(std::find(names.begin(), names.end(), "a.kro"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "menu.bmp"), names.end()) << "a link to a file";
  EXPECT_EQ(std::find(names.begin(), names.end(), "sub"), names.end());
}

}  // namespace
