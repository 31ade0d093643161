/*
 * Checks how screenshots are numbered, what they contain and what a failed one leaves behind. One
 * test presses F12 through scripted keys on the profile choice; the others call save_screenshot
 * directly. A success returns the new file's path, while a failure returns an empty string and is
 * told on stderr. The number comes from the files already in the screenshots folder, so each test
 * sets that folder up first.
 */
#include "platform/files/screenshot.h"

#include <allegro.h>
#include <loadpng.h>

#include <filesystem>
#include <vector>

#include "base/game_state.h"
#include "profiles/profile_screens.h"
#include "support/game_test.h"
#include "support/png_opacity.h"
#include "support/stderr_pipe.h"
#include "support/write_limit.h"

namespace {

class Screenshot_test : public Game_test {
 protected:
  // Whether the PNG at `path` holds exactly what `expected` holds.
  static bool same_picture(const std::string& path, BITMAP* expected) {
    BITMAP* saved = load_png(path.c_str(), nullptr);
    if (saved == nullptr) {
      return false;
    }
    // Sizes are compared first, and a mismatch skips both loops, so getpixel stays inside both
    // bitmaps.
    bool same = saved->w == expected->w && saved->h == expected->h;
    for (int y = 0; same && y < saved->h; ++y) {
      for (int x = 0; same && x < saved->w; ++x) {
        same = getpixel(saved, x, y) == getpixel(expected, x, y);
      }
    }
    // A differing pixel ends the loops through same, not through a return, so the loaded bitmap is
    // freed either way.
    destroy_bitmap(saved);
    return same;
  }
};

TEST_F(Screenshot_test, F12OnAScreenSavesWhatItShowsAndNeverOverwrites) {
  std::filesystem::create_directory(folder.path() + "/screenshots");
  folder.write("screenshots/velmo-0007.png", "an older one");
  BITMAP* shown = create_bitmap(640, 480);
  // F12 in the profile choice, then its key.
  keys.wait(100).press(KEY_F12, 50);
  // Time 110 lies within the first press, which follows a wait of 100 and lasts 50, so the copy
  // shows the screen as F12 finds it.
  keys.on_poll = [&] {
    if (keys.now() == 110) {
      blit(screen, shown, 0, 0, 0, 0, 640, 480);
    }
  };
  // The gap of 100 makes this a second press and not a longer first one; the 1 then chooses the
  // slot, which ends select_player.
  keys.wait(100).press(KEY_F12, 50).wait(100).press(KEY_1, 100);
  Player current;
  select_player(current);
  EXPECT_EQ(folder.read("screenshots/velmo-0007.png"), "an older one");
  EXPECT_TRUE(folder.exists("screenshots/velmo-0008.png"));
  EXPECT_TRUE(folder.exists("screenshots/velmo-0009.png")) << "a second press, a second file";
  EXPECT_FALSE(folder.exists("screenshots/velmo-0010.png")) << "one file for each press";
  EXPECT_TRUE(same_picture(folder.path() + "/screenshots/velmo-0008.png", shown));
  EXPECT_EQ(png_opacity_problem(folder.path() + "/screenshots/velmo-0008.png"), "");
  EXPECT_EQ(current.slot, 1) << "F12 is nobody's key";
  destroy_bitmap(shown);
}

TEST_F(Screenshot_test, NamesThatAreNotOursOrDoNotFitAreLeftOut) {
  // The highest usable number plus one is next: 41 gives 0042, as abc, .txt and notes do not
  // count. Numbers above 999999999 are ignored, so 2147483647 beside 0003 gives 0004. Four digits
  // are the least width, not the most.
  const struct {
    std::vector<const char*> there;
    const char* next;  // nullptr: no name is left, and the shot is not saved
  } cases[] = {
      {{"velmo-0041.png", "velmo-abc.png", "velmo-0099.txt", "notes.png"}, "velmo-0042.png"},
      {{"velmo-99999999999.png"}, "velmo-0001.png"},
      {{"velmo-2147483647.png", "velmo-0003.png"}, "velmo-0004.png"},
      {{"velmo-999999998.png"}, "velmo-999999999.png"},
      {{"velmo-999999999.png"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.there.front());
    // Files left by the row before would raise the next number.
    std::filesystem::remove_all(folder.path() + "/screenshots");
    std::filesystem::create_directory(folder.path() + "/screenshots");
    for (const char* name : c.there) {
      folder.write(std::string("screenshots/") + name, "");
    }
    testing::internal::CaptureStderr();
    const std::string saved = save_screenshot();
    const std::string told = testing::internal::GetCapturedStderr();
    if (c.next == nullptr) {
      EXPECT_EQ(saved, "");
      EXPECT_NE(told.find("could not be saved"), std::string::npos) << told;
    } else {
      EXPECT_EQ(saved, std::string("screenshots/") + c.next) << told;
    }
    for (const char* name : c.there) {
      EXPECT_EQ(folder.read(std::string("screenshots/") + name), "") << "never overwritten";
    }
  }
}

TEST_F(Screenshot_test, ShotThatTheSystemRefusesLeavesNoPieceOfAPicture) {
  std::filesystem::create_directory(folder.path() + "/screenshots");
  // Googletest's own capture goes through a temporary file, which the size limit would cut short
  // too.
  Stderr_pipe err;
  {
    Write_limit size_limit(100);
    EXPECT_EQ(save_screenshot(), "");
  }
  EXPECT_NE(err.text().find("could not be saved"), std::string::npos);
  // Empty means neither a cut picture nor a temporary file stayed.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/screenshots"));
}

TEST_F(Screenshot_test, FailedSaveIsToldAndChangesNothingElse) {
  // A plain file of that name means no folder can be made or opened there.
  folder.write("screenshots", "a file where the folder should be");
  testing::internal::CaptureStderr();
  EXPECT_EQ(save_screenshot(), "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
  EXPECT_EQ(folder.read("screenshots"), "a file where the folder should be");
}

}  // namespace
