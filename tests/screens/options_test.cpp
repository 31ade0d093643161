/*
 * Runs the options screen under a scripted keyboard and checks its lines, the settings file it
 * rewrites and the delay it sets through ptr_delay. The file holds the screen mode, 1 for a window
 * and 2 for full screen, and then the speed. A test scripts its keys up to the closing ESC first,
 * because game_options returns only when the screen is left; what must be seen or done meanwhile
 * is hung on the script's time.
 */
#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "platform/window/display.h"
#include "platform/window/full_screen.h"
#include "screens/game_options.h"
#include "support/game_test.h"
#include "support/look.h"
#include "support/write_limit.h"

namespace {

// The options screen writes into its own panel, copied to the menu panel at (31, 148).
constexpr int panel_x = 31 + 10;
constexpr int panel_y = 148;

class Options_test : public Game_test {
 protected:
  // Runs the screen to its end, so the keys and looks have to be scripted before this call.
  void open_with(const std::string& settings) {
    folder.write("data/settings.kro", settings);
    game_options(ptr_delay);
  }
};

TEST_F(Options_test, ShowsItsLinesAndEscRewritesTheFileWithWhatItRead) {
  // Speed 3 would give a delay of 40, so 20 still standing at the end shows that opening and
  // leaving the screen did not set it.
  delay = 20;
  look_at(keys, 50, [this] {
    EXPECT_TRUE(shows(panel_x, panel_y + 10, "Press UP ARROW to increase game speed"));
    EXPECT_TRUE(shows(panel_x, panel_y + 30, "and DOWN ARROW to decrease it."));
    EXPECT_TRUE(shows(panel_x, panel_y + 50, "Press SPACE to switch screen mode."));
    EXPECT_TRUE(shows(panel_x, panel_y + 70, "Current game speed: 3"));
    EXPECT_TRUE(shows(panel_x, panel_y + 90, "Screen mode: FULLSCREEN (640 x 480)"));
    EXPECT_TRUE(shows(panel_x, panel_y + 110, "Press ESC to quit options."));
    EXPECT_TRUE(shows(panel_x, panel_y + 140, "Changing screen mode requires"));
    EXPECT_TRUE(shows(panel_x, panel_y + 160, "restarting game."));
    EXPECT_TRUE(shows(panel_x, panel_y + 190, "Press S for sound, window and controls."));
  });
  keys.wait(100).press(KEY_ESC);
  // A blank between the two numbers is read like a line break; the file comes back with one number
  // to a line.
  open_with("2 3");
  EXPECT_EQ(folder.read("data/settings.kro"), "2\n3\n");
  EXPECT_EQ(delay, 20) << "only UP and DOWN change the delay";
  // back() on an empty list is undefined, so the test stops here if nothing was recorded.
  ASSERT_FALSE(keys.rests().empty());
  EXPECT_EQ(keys.rests().back(), 300);
}

struct Speed_case {
  const char* what;
  const char* settings;
  int presses_up;
  int presses_down;
  const char* saved;
  // Five less for each step of speed, 55 - 5 * speed: speed 10 gives 5, speed 4 gives 35 and speed
  // 1 gives 50.
  int32_t delay;
};

// In the last case 40 is first brought down to 10, and one press down then makes it 9 with a delay
// of 10. An empty settings text stands for no file at all.
const Speed_case speed_cases[] = {
    {"three up from 7", "1\n7\n", 3, 0, "1\n10\n", 5},
    {"up at the fastest", "2\n10\n", 1, 0, "2\n10\n", 5},
    {"down at the slowest", "1\n1\n", 0, 1, "1\n1\n", 50},
    {"down once", "1\n5\n", 0, 1, "1\n4\n", 35},
    {"a missing file starts from a window at 7", "", 1, 0, "1\n8\n", 15},
    {"a speed out of range is brought in first", "1\n40\n", 0, 1, "1\n9\n", 10},
};

TEST_F(Options_test, UpAndDownChangeTheSpeedWithinItsRangeAndTheDelayAtOnce) {
  for (const Speed_case& c : speed_cases) {
    SCOPED_TRACE(c.what);
    // A fresh script for each case, since its times count from its own start. It dies with the
    // loop's pass, so the input clock is given back to keys at the end.
    Virtual_keyboard script;
    set_input_clock(&script);
    script.wait(20);
    for (int k = 0; k < c.presses_up; ++k) {
      script.press(KEY_UP, 100).wait(200);
    }
    for (int k = 0; k < c.presses_down; ++k) {
      script.press(KEY_DOWN, 100).wait(200);
    }
    script.press(KEY_ESC);
    // No speed has this delay, so the cases at either end of the range also show that a press sets
    // the delay when the speed cannot change.
    delay = 999;
    if (*c.settings == '\0') {
      // The case before left a file behind. open_with would write an empty one, which is not the
      // same as none.
      folder.remove("data/settings.kro");
      game_options(ptr_delay);
    } else {
      open_with(c.settings);
    }
    EXPECT_EQ(folder.read("data/settings.kro"), c.saved);
    EXPECT_EQ(delay, c.delay);
    set_input_clock(&keys);
  }
}

TEST_F(Options_test, ShortSpaceSwitchesTheModeAndAHeldOneSwitchesItBack) {
  // From a window: one short press gives full screen, a second short one the window again.
  keys.wait(20).press(KEY_SPACE, 100).wait(200);
  // The first press and its pause end at 20 + 100 + 200 = 320, so at 300 the first switch is
  // showing and the second press has not begun.
  look_at(keys, 300, [this] {
    EXPECT_TRUE(shows(panel_x, panel_y + 90, "Screen mode: FULLSCREEN (640 x 480)"));
  });
  keys.press(KEY_SPACE, 100).wait(200).press(KEY_ESC);
  open_with("1\n7\n");
  EXPECT_EQ(folder.read("data/settings.kro"), "1\n7\n");

  // From full screen, a press held past the pause is taken back by the second test.
  Virtual_keyboard held;
  set_input_clock(&held);
  held.wait(20).press(KEY_SPACE, 400).wait(300).press(KEY_ESC);
  open_with("2\n7\n");
  EXPECT_EQ(folder.read("data/settings.kro"), "2\n7\n");
  set_input_clock(&keys);
}

// ALT+ENTER (or F11) pressed while the screen is open switches the mode it shows and saves: the
// last choice holds, whichever way it was made. (The window is SDL's dummy one.)
TEST_F(Options_test, ASwitchWhileItIsOpenIsTheModeItShowsAndSaves) {
  Display_options options;
  std::string why;
  ASSERT_TRUE(open_display(options, why)) << why;
  Checkpoints checks;
  // Called from the screen's own polling at 100, while game_options is running; the look at 300
  // and the ESC at 500 follow it in that order.
  checks.at(100, [] { EXPECT_TRUE(switch_full_screen()); });
  checks.at(300, [this] {
    EXPECT_TRUE(shows(panel_x, panel_y + 90, "Screen mode: FULLSCREEN (640 x 480)"));
  });
  checks.install(keys);
  keys.wait(500).press(KEY_ESC);
  // The file says window, so the 2 saved at the end can only come from the switch made meanwhile.
  open_with("1\n4\n");
  close_display();
  EXPECT_EQ(checks.run(), 2);
  EXPECT_EQ(folder.read("data/settings.kro"), "2\n4\n");
}

}  // namespace

namespace {

TEST_F(Options_test, FailedSaveStillLeavesTheScreenAndKeepsTheNewSpeedForThisRun) {
  keys.wait(20).press(KEY_UP, 100).wait(200).press(KEY_ESC);
  folder.write("data/settings.kro", "1\n4\n");
  {
    // The limit lasts for this block alone: the file above is written before it, and only the
    // screen's saving meets it.
    Write_limit full_disk(1);
    game_options(ptr_delay);
  }
  // The failed save must leave the old file whole, neither emptied nor cut short, while the delay
  // is already that of speed 5: 55 - 25 = 30.
  EXPECT_EQ(folder.read("data/settings.kro"), "1\n4\n");
  EXPECT_EQ(delay, 30);
}

}  // namespace
