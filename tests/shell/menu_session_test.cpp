#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "profiles/high_scores.h"
#include "program/startup.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

class Menu_session_test : public Game_test {};

// One player's visit to the menu, from start-up to ESC, and the files on disk after each step.
// Each step starts at a round time, well after the one before has returned to the menu.
TEST_F(Menu_session_test, ProfileNameDifficultyStatsScoresOptionsAndDeletion) {
  const std::string table = "ACE\n9000\nBAT\n400\nCAT\n300\nDOG\n200\nEEL\n100\n";
  folder.write(high_scores_file, table);
  Checkpoints look;

  // The menu opens on the choice of a profile: profile 2 has no file yet.
  keys.wait_until(100).press(KEY_2, 100);
  look.at(1000, [this] {
    EXPECT_TRUE(shows(50, 160, "Current player: 2. "));
    EXPECT_FALSE(folder.exists("data/2.kro"));
  });

  // 1: a name, with one letter taken back.
  keys.wait_until(1000).press(KEY_1, 100).wait(200);
  for (int letter : {KEY_V, KEY_E, KEY_L, KEY_X}) {
    keys.press(letter, 100).wait(200);
  }
  keys.press(KEY_SPACE, 100).wait(200).press(KEY_ENTER, 100);
  look.at(3500, [this] {
    EXPECT_TRUE(shows(50, 160, "Current player: 2. VEL"));
    EXPECT_EQ(folder.read("data/2.kro"), "VEL\n0\n0\n1");
  });

  // 2: hard. The profile keeps its old difficulty until it is next written.
  keys.wait_until(3500).press(KEY_2, 100).wait(200).press(KEY_3, 100);
  look.at(4500, [this] {
    EXPECT_EQ(difficulty, 3);
    EXPECT_EQ(folder.read("data/2.kro"), "VEL\n0\n0\n1");
  });

  // 8: the statistics show it.
  keys.wait_until(4500).press(KEY_8, 100);
  look.at(4800, [this] { EXPECT_TRUE(shows(50, 220, "DIFFICULTY: 3")); });
  keys.wait_until(5000).press(KEY_ENTER, 100);

  // 3, then 1, and the flight abandoned from the pause prompt: the table and the profile are
  // written all the same.
  keys.wait_until(5500).press(KEY_3, 100).wait(200).press(KEY_1, 100);
  keys.wait(300).press(KEY_ESC, 50).wait(400).press(KEY_Y, 100);
  look.at(7500, [this, table] {
    EXPECT_EQ(folder.read("data/2.kro"), "VEL\n0\n0\n3");
    EXPECT_EQ(folder.read(high_scores_file), table);
  });

  // 9: the table, reset.
  keys.wait_until(7500).press(KEY_9, 100).wait(400).press(KEY_R, 100).wait(100).press(KEY_Y, 100);
  look.at(9000, [this] {
    std::string reset;
    for (int i = 0; i < 5; ++i) {
      reset += "---\n0\n";
    }
    EXPECT_EQ(folder.read(high_scores_file), reset);
  });

  // 5: two steps faster, saved on ESC.
  keys.wait_until(9000).press(KEY_5, 100).wait(200);
  keys.press(KEY_UP, 100).wait(200).press(KEY_UP, 100).wait(200).press(KEY_ESC, 100);
  look.at(10500, [this] {
    EXPECT_EQ(folder.read("data/settings.kro"), "1\n9\n");
    EXPECT_EQ(delay, 10);
  });

  // 7: the player deleted; the profile stays in slot 2 as "---".
  keys.wait_until(10500).press(KEY_7, 100).wait(200).press(KEY_Y, 100);
  look.at(11500, [this] {
    EXPECT_TRUE(shows(50, 160, "Current player: 2. ---"));
    EXPECT_EQ(folder.read("data/2.kro"), "---\n0\n0\n1");
  });

  keys.wait_until(11500).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 8) << "every look was taken";
  EXPECT_FALSE(folder.exists("data/1.kro"));
  EXPECT_FALSE(folder.exists("data/3.kro"));
}

}  // namespace
