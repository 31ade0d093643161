/*
 * Runs the difficulty, help and credits screens directly, without the menu, against scripted keys
 * on a simulated clock. Text is checked at a set time during a screen or after it returns. Several
 * tests turn on how long a key is held compared with the pauses a screen makes, which keys.rests()
 * lists in milliseconds.
 */
#include <allegro.h>

#include "base/game_state.h"
#include "screens/credits.h"
#include "screens/difficulty.h"
#include "screens/help.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

class Info_screens_test : public Game_test {};

TEST_F(Info_screens_test, DifficultyIsChosenWithItsKeyAndConfirmed) {
  difficulty = 1;
  // At 250 ms the screen is drawn and the 3, due at 300, is not yet down.
  look_at(keys, 250, [this] {
    EXPECT_TRUE(shows(50, 160, "Select difficulty: "));
    EXPECT_TRUE(shows(50, 180, "Current difficulty: 1"));
    EXPECT_TRUE(shows(50, 200, "1. Easy."));
    EXPECT_TRUE(shows(50, 220, "2. Medium."));
    EXPECT_TRUE(shows(50, 240, "3. Hard."));
  });
  keys.wait(300).press(KEY_3);
  keys.on_rest = [this](int ms) {
    // Picks out the pause after a choice; the rest on opening is 200 ms and would come too early
    // for these lines.
    if (ms == 300) {
      EXPECT_TRUE(shows(50, 320, "Difficulty selected!"));
      EXPECT_TRUE(shows(50, 180, "Current difficulty: 1")) << "not redrawn during the pause";
    }
  };
  set_difficulty();
  EXPECT_EQ(difficulty, 3);
  EXPECT_TRUE(blank(50, 160, 22));
  EXPECT_TRUE(blank(50, 320, 20));
}

TEST_F(Info_screens_test, TwoDifficultyKeysTogetherAreBothTakenAndTheLaterWins) {
  // Held through the pause after the first choice.
  keys.wait(300).press_together({KEY_1, KEY_3}, 400);
  set_difficulty();
  EXPECT_EQ(difficulty, 3);
  EXPECT_EQ(keys.rests(), (std::vector<int>{200, 300, 300}));
}

TEST_F(Info_screens_test, MenuKeyStillHeldAfterThePauseChoosesMedium) {
  // Held until 250 ms, past the opening rest of 200, so the screen's first test finds it down.
  keys.press(KEY_2, 250);
  set_difficulty();
  EXPECT_EQ(difficulty, 2);
}

TEST_F(Info_screens_test, HelpShowsItsLinesUntilEnterAndLeavesThePanelBlack) {
  look_at(keys, 50, [this] {
    EXPECT_TRUE(shows(50, 160, "STEERING:"));
    EXPECT_TRUE(shows(50, 180, "A-rocket, S-machine gun, D-sonic blast."));
    EXPECT_TRUE(shows(50, 200, "Use arrows to move your plane."));
    EXPECT_TRUE(shows(50, 320, "Don't open game *.kro files."));
    EXPECT_TRUE(shows(50, 340, "It may damage your game."));
    EXPECT_TRUE(shows(50, 370, "Press ENTER to continue."));
  });
  keys.wait(100).press(KEY_ENTER);
  view_help();
  EXPECT_TRUE(blank(50, 160, 40));
  EXPECT_TRUE(blank(50, 370, 24));
}

TEST_F(Info_screens_test, CreditsStandInOneColumnAndStayUntilTheMenuRedraws) {
  keys.wait(100).press(KEY_ENTER);
  credits();
  EXPECT_TRUE(shows(50, 200, "PROGRAMMING AND GRAPHICS: "));
  EXPECT_TRUE(shows(50, 220, "GAME TESTING:             "));
  EXPECT_TRUE(shows(50, 270, "Press ENTER to continue"));
  // The names start in one column, at x = 50 + 26 characters.
  for (int y : {200, 220, 240}) {
    // Characters are 8 pixels wide: the 26th cell, at 50 + 200 = 250, must be empty and the 27th,
    // at 258, must hold the first letter of a name.
    EXPECT_TRUE(blank(50 + 25 * 8, y, 1)) << y;
    EXPECT_FALSE(blank(258, y, 1)) << y;
  }
}

TEST_F(Info_screens_test, EnterHeldAsAScreenOpensClosesItWithoutDrawing) {
  // Held through both: each screen sees it in its first pass.
  keys.press(KEY_ENTER, 500);
  view_help();
  credits();
  EXPECT_TRUE(blank(50, 160, 40));
  EXPECT_TRUE(blank(50, 200, 40));
  EXPECT_EQ(keys.rests(), (std::vector<int>{200, 200}));
}

}  // namespace
