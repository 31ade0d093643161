/*
 * Drives choose_mission with two fake missions that only append a digit to flown, so the string
 * records which missions were entered and in what order. The poll hook set by the fixture looks at
 * the screen while the choice is up and stores in isles_offered whether the second line was there.
 * Each test scripts its keys before choose(), because the script is played during that call.
 */
#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "shell/mission_choice.h"
#include "support/game_test.h"

namespace {

std::string flown;
bool isles_offered = false;

void fake_level_1(Player&, int32_t*) {
  flown += "1";
}
void fake_level_2(Player&, int32_t*) {
  flown += "2";
}

class Mission_choice_test : public Game_test {
 protected:
  // flown is global because the plain mission functions cannot reach the fixture, so it has to be
  // emptied before each test.
  Mission_choice_test() {
    flown.clear();
    isles_offered = false;
    // Look at the choice as the player sees it, just before it reacts to a key.
    keys.on_poll = [this] {
      if (keys.polls() == 5) {
        EXPECT_TRUE(shows(50, 160, "CHOOSE LEVEL:"));
        EXPECT_TRUE(shows(50, 180, "1. THE BASE."));
        isles_offered = !blank(50, 200, 9);
        if (isles_offered) {
          EXPECT_TRUE(shows(50, 200, "2. ISLES."));
        }
      }
    };
  }
  void choose() { choose_mission(player, ptr, fake_level_1, fake_level_2); }
  Player player;
};

TEST_F(Mission_choice_test, IslesAreLockedUntilTheBaseHasAScore) {
  keys.wait(250).press(KEY_2, 100).wait(200).press(KEY_1, 100);
  choose();
  EXPECT_FALSE(isles_offered);
  EXPECT_EQ(flown, "1");
}

TEST_F(Mission_choice_test, IslesOpenOnceTheBaseHasAScore) {
  player.fill_scores(0, 1000);
  keys.wait(250).press(KEY_2, 100);
  choose();
  EXPECT_TRUE(isles_offered);
  EXPECT_EQ(flown, "2");
}

TEST_F(Mission_choice_test, PanelIsBlankAgainAfterTheMissionAndPausesFrameTheChoice) {
  keys.wait(250).press(KEY_1, 100);
  choose();
  // 13 cells are the length of "CHOOSE LEVEL:", so the whole heading has to be gone.
  EXPECT_TRUE(blank(50, 160, 13));
  ASSERT_EQ(keys.rests().size(), 2u);
  EXPECT_EQ(keys.rests()[0], 200);
  EXPECT_EQ(keys.rests()[1], 200);
}

TEST_F(Mission_choice_test, MenuKeyStillHeldIsNotTakenAsAChoice) {
  // The 3 that opened the screen has nothing to choose; ESC does not leave either.
  keys.key_down(KEY_3).wait(100).key_up(KEY_3).press(KEY_ESC, 100).wait(200).press(KEY_1, 100);
  choose();
  EXPECT_EQ(flown, "1");
}

}  // namespace
