/*
 * Flies the second mission twice, each time from a freshly restarted random generator. One flight
 * starts the mission directly and samples enemy positions tick by tick until scripted keys abandon
 * it. The other goes through the menu with the test pilot flying, and compares sounds, screens,
 * profile and high scores with the score worked out from the flight's own points and energy. Keys
 * are scripted before the flight starts, because the call returns only when the flight is over.
 */
#include "missions/level_2.h"

#include <allegro.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/mission_score.h"
#include "platform/sound/sound.h"
#include "profiles/high_scores.h"
#include "program/startup.h"
#include "support/flight_test.h"

namespace {

class Mission_2_test : public Flight_test {
 protected:
  Mission_2_test() {
    // As a program that has never seeded the generator: the first flight after start-up.
    restart_random();
  }
  Player player;
};

TEST_F(Mission_2_test, FrontRowOfBigRocketsReachesTheTopOfTheScreenAfterFiftyTicks) {
  // Then ESC and Y: the mission is abandoned at once, with no score.
  keys.wait_until(1500).press(KEY_ESC, 50).wait(400).press(KEY_Y);
  std::vector<std::vector<int>> front_row;
  on_tick = [&](const Battle& battle) {
    // Two neighbouring ticks pin the speed as well as the place: y goes from -2 to 0, two pixels
    // in one tick.
    if (log.ticks == 49 || log.ticks == 50) {
      std::vector<int> corners;
      for (int i = 0; i < 4; ++i) {
        corners.push_back(battle.groups[0].enemies[i].return_x());
        corners.push_back(battle.groups[0].enemies[i].return_y());
      }
      front_row.push_back(corners);
    }
  };
  start_level_2(player, ptr);
  ASSERT_EQ(front_row.size(), 2u);
  EXPECT_EQ(front_row[0], (std::vector<int>{5, -2, 170, -2, 335, -2, 500, -2}));
  EXPECT_EQ(front_row[1], (std::vector<int>{5, 0, 170, 0, 335, 0, 500, 0}));
  EXPECT_EQ(log.end, Flight_end::abandoned);
  EXPECT_TRUE(log.score_screens.empty());
  EXPECT_EQ(player.return_scores()[1], 0);
}

using Mission_2_from_the_menu_test = Mission_2_test;

TEST_F(Mission_2_from_the_menu_test, CompletedFlightShowsScoreThenMedalAndIsSaved) {
  folder.write("data/1.kro", "ACE\n5000\n900\n1");
  // Every completed flight scores between 1000 and 15500.
  folder.write(high_scores_file, "BAT\n30000\nCAT\n900\nDOG\n700\nEEL\n600\nFOX\n500\n");
  pilot = true;

  std::vector<Sound> end_sounds;
  std::function<void(Sound)> listener = [&](Sound sound) {
    if (sound == Sound::mission_complete || sound == Sound::medal) {
      end_sounds.push_back(sound);
      EXPECT_EQ(keys.ticks(), 3099);
    }
  };
  listen_to_sounds(&listener);
  EXPECT_EQ(fly_from_the_menu(KEY_2), 0);
  // The listener is a local handed over by address, so it is taken out before it goes out of
  // scope.
  listen_to_sounds(nullptr);
  EXPECT_EQ(end_sounds, (std::vector<Sound>{Sound::mission_complete, Sound::medal}));

  ASSERT_TRUE(log.ended);
  ASSERT_EQ(log.end, Flight_end::completed)
      << "the test pilot lost the fighter in tick " << log.destroyed_in;
  EXPECT_EQ(log.score_screens, (std::vector<int>{3099}));
  EXPECT_EQ(log.medal_screens, (std::vector<int>{3099})) << "after the score, in the same tick";
  // The screens come in tick 3099, and one more tick is flown after them.
  EXPECT_EQ(log.ticks, 3100);
  const int total = mission_score(points, 1, log.energy).total;
  EXPECT_EQ(folder.read("data/1.kro"), "ACE\n5000\n" + std::to_string(total) + "\n1");
  // With 1000 to 15500 from this flight, ACE's sum lies between 6000 and 20500: below BAT's 30000
  // and above CAT's 900 whatever the pilot scores. ACE is thus second, and FOX drops off the
  // five-line table.
  EXPECT_EQ(folder.read(high_scores_file), "BAT\n30000\nACE\n" + std::to_string(5000 + total) +
                                               "\nCAT\n900\nDOG\n700\nEEL\n600\n");
}

}  // namespace
