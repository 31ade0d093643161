/*
 * Flies the first mission from start to end under a test pilot or scripted keys, then checks the
 * log, the scores and the released globals. The flight runs inside a single call, so scripts and
 * hooks are set up beforehand, and whatever can be seen only during the flight is checked from
 * within the hooks. The last test takes the longer way through the menu and compares the files on
 * disk.
 */
#include "missions/level_1.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/mission_score.h"
#include "profiles/high_scores.h"
#include "program/startup.h"
#include "support/flight_test.h"

namespace {

class Mission_1_test : public Flight_test {
 protected:
  Mission_1_test() {
    // The generator as a program that has never seeded it starts: every flight of these tests
    // is the first flight after start-up.
    restart_random();
  }
  Player player;
};

TEST_F(Mission_1_test, CompletedFlightShowsItsScoreOnceAndEndsOneTickLater) {
  pilot = true;
  int shown_total = 0;
  on_score_screen = [&] {
    // Worked out with an energy of 0, so its total is only a lower bound here. The exact total is
    // checked after the flight, with the energy from the log.
    const Mission_score expected = mission_score(points, 1, 0);
    shown_total = player.return_scores()[0];
    EXPECT_TRUE(shows(120, 160, "Enemies destroyed:       " + std::to_string(expected.enemies)));
    EXPECT_TRUE(shows(120, 180, "Difficulty bonus:        1000"));
    EXPECT_GE(shown_total, expected.total) << "the energy bonus on top";
    EXPECT_TRUE(shows(120, 220, "Total:                   " + std::to_string(shown_total)));
  };
  start_level_1(player, ptr);

  ASSERT_TRUE(log.ended);
  EXPECT_EQ(log.end, Flight_end::completed)
      << "the test pilot lost the fighter in tick " << log.destroyed_in;
  // Comparing the whole vector also proves that the screen came up only once.
  EXPECT_EQ(log.score_screens, (std::vector<int>{3099}));
  EXPECT_EQ(log.progress_at_score, 3099);
  EXPECT_EQ(log.ticks, 3100) << "one more tick after the score screen";
  EXPECT_EQ(log.progress, 3100);
  EXPECT_GT(points, 0);
  EXPECT_EQ(shown_total, mission_score(points, 1, log.energy).total);
  EXPECT_EQ(player.return_scores()[0], shown_total);
  // The other mission's score must stay untouched.
  EXPECT_EQ(player.return_scores()[1], 0);
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(buf, nullptr) << "the back buffer is released";
}

TEST_F(Mission_1_test, PausedThenResumedWithNThenAbandonedWithY) {
  // Ticks of 20 ms: the first ESC comes in tick 51.
  keys.wait_until(1000).press(KEY_ESC, 50).wait(500).press(KEY_N, 100);
  keys.wait_until(3000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  // Looks at the screen after each tick, so a prompt that the next frame failed to paint over
  // would be caught.
  on_tick = [&](const Battle&) {
    if (shows(250, 240, "PAUSED, QUIT? (Y/N)")) {
      ADD_FAILURE() << "the prompt is still on the screen after tick " << log.ticks;
    }
  };
  start_level_1(player, ptr);
  ASSERT_TRUE(log.ended);
  EXPECT_EQ(log.end, Flight_end::abandoned);
  // Each prompt rests for 300 ms once, so counting those rests counts the prompts.
  EXPECT_EQ(std::count(keys.rests().begin(), keys.rests().end(), 300), 2) << "two prompts";
  EXPECT_GT(log.ticks, 100) << "the flight went on after N";
  // 3000 ms would hold 150 ticks of 20 ms, but the first prompt uses up at least the 500 ms before
  // N, or 25 ticks. About 125 remain, between the two bounds.
  EXPECT_LT(log.ticks, 150) << "and ended at Y";
  EXPECT_TRUE(log.score_screens.empty());
  EXPECT_EQ(player.return_scores()[0], 0);
  EXPECT_EQ(stop, 0);
}

TEST_F(Mission_1_test, EachTickSeesTheKeysAsTheyStoodAtItsStart) {
  // Tick 51 reads the keyboard at 1000 ms, then sleeps; LEFT goes down during its sleep.
  keys.wait_until(1010).press(KEY_LEFT, 100).wait(100).press(KEY_ESC, 50).wait(400).press(KEY_Y);
  std::vector<int> columns;
  on_tick = [&](const Battle& battle) { columns.push_back(battle.fighter->return_x()); };
  start_level_1(player, ptr);
  // Stops the test here if the flight was too short, since the lines below index the vector
  // unchecked.
  ASSERT_GT(columns.size(), 52u);
  // The vector counts from 0, so index 50 is tick 51. LEFT goes down at 1010 ms, after that tick's
  // reading at 1000 ms; tick 52 reads at 1020 ms and moves the fighter 5 to the left.
  EXPECT_EQ(columns[50], 300) << "tick 51 read no key";
  EXPECT_EQ(columns[51], 295) << "tick 52 read LEFT";
}

// The whole road of a mission, from the menu and back, with the files on disk.
using Mission_1_from_the_menu_test = Mission_1_test;

TEST_F(Mission_1_from_the_menu_test, CompletedFlightIsSavedInTheProfileAndTheHighScores) {
  folder.write("data/1.kro", "ACE\n800\n0\n1");
  // Every completed flight scores between 1000 and 13000.
  folder.write(high_scores_file, "BAT\n20000\nCAT\n900\nDOG\n700\nEEL\n600\nFOX\n500\n");
  pilot = true;
  EXPECT_EQ(fly_from_the_menu(KEY_1), 0);
  ASSERT_EQ(log.end, Flight_end::completed);
  // The expected total is computed from this flight's own points and energy, so the test does not
  // depend on a fixed score.
  const int total = mission_score(points, 1, log.energy).total;
  EXPECT_EQ(folder.read("data/1.kro"), "ACE\n" + std::to_string(total) + "\n0\n1");
  // With a total of 5000, ACE would go in between 20000 and 900. The table keeps five entries, so
  // FOX drops off the end.
  EXPECT_EQ(folder.read(high_scores_file),
            "BAT\n20000\nACE\n" + std::to_string(total) + "\nCAT\n900\nDOG\n700\nEEL\n600\n");
}

}  // namespace
