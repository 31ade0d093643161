#include "render/end_game.h"

#include <allegro.h>

#include "battle/fighter.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

class End_game_test : public Game_test {
 protected:
  // A fighter that has flown `ticks` ticks, as a mission shows it to end_game after each one.
  void fly_to(Fighter& fighter, int ticks) {
    while (fighter.return_progress() < ticks) {
      fighter.move();
      end_game(&fighter);
    }
  }
  void expect_panel() {
    EXPECT_EQ(getpixel(screen, 100, 100), makecol(0, 0, 200));
    EXPECT_EQ(getpixel(screen, 104, 104), makecol(0, 0, 200));
    EXPECT_EQ(getpixel(screen, 540, 380), makecol(0, 0, 200));
    EXPECT_TRUE(shows(130, 250, "Congratulations! You receive Medal of Velmo!"));
    EXPECT_TRUE(shows(130, 270, "          Thank you for playing!"));
    EXPECT_TRUE(shows(130, 290, "         Press ENTER to continue"));
  }
  // Whether the medal's picture stands at (260, 120): its middle is not the black of the panel.
  static bool medal_shown() { return getpixel(screen, 320, 180) != makecol(0, 0, 0); }

  Fighter fighter{300, 415};
};

TEST_F(End_game_test, ShownOnceInTheTickOfTheEndAndHeldUntilEnter) {
  fly_to(fighter, 3098);
  EXPECT_TRUE(keys.rests().empty());
  look_at(keys, 300, [this] {
    expect_panel();
    EXPECT_TRUE(medal_shown());
  });
  keys.wait(500).press(KEY_ENTER, 100);
  fly_to(fighter, 3099);
  EXPECT_EQ(keys.rests(), (std::vector<int>{200}));
  EXPECT_GE(keys.now(), 500) << "held until ENTER";

  // A destroyed fighter keeps its progress: the medal does not come again.
  fighter.modify_health(-1000);
  fighter.move();
  end_game(&fighter);
  EXPECT_EQ(keys.rests().size(), 1u);
}

TEST_F(End_game_test, EnterAlreadyHeldIsTakenAtOnce) {
  fly_to(fighter, 3098);
  keys.key_down(KEY_ENTER);
  fly_to(fighter, 3099);
  EXPECT_EQ(keys.rests(), (std::vector<int>{200}));
  EXPECT_LE(keys.now(), 210);
  fly_to(fighter, 3100);
  EXPECT_EQ(keys.rests().size(), 1u) << "nothing after the tick of the end";
}

TEST_F(End_game_test, WithoutTheMedalPictureThePanelStillShows) {
  folder.remove("data/medal_of_velmo.bmp");
  fly_to(fighter, 3098);
  look_at(keys, 100, [this] {
    expect_panel();
    EXPECT_FALSE(medal_shown());
  });
  keys.wait(300).press(KEY_ENTER, 100);
  testing::internal::CaptureStderr();
  fly_to(fighter, 3099);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("medal_of_velmo.bmp"), std::string::npos);
}

}  // namespace
