// What both missions do alike: their set-up by difficulty, a missing picture, and flights with
// no key pressed, in which the fighter does not last.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "profiles/high_scores.h"
#include "program/startup.h"
#include "support/flight_test.h"

namespace {

struct Supply {
  int rockets;
  int bullets;
  int blasts;
};

// One row for each mission. The tests below see a mission only through this row, so they hold no
// branches of their own for either one.
struct Mission_case {
  const char* name;
  void (*start)(Player& player, int32_t* stop_pointer);
  // Sets the mission up and gives the enemies' fire period, or -1 when it is not ready.
  int (*set_up)();
  int level;                // which score it raises
  int menu_key;             // its key in the mission choice
  Supply supplies[3];       // by difficulty 1, 2, 3
  const char* one_picture;  // one of the pictures it loads
};

// Builds a mission without flying it, and gives every mission type the same plain function
// signature, so that it fits `Mission_case::set_up`. The mission is gone when this returns; the
// supplies are read from the globals afterwards. No expected period is -1, so a mission that is
// not ready fails the test.
template <typename Mission>
int set_up() {
  Mission mission;
  return mission.ready() ? mission.flight().battle.period : -1;
}

class Both_missions_test : public Flight_test, public ::testing::WithParamInterface<Mission_case> {
 protected:
  Both_missions_test() {
    // As a program that has never seeded the generator: the first flight after start-up.
    restart_random();
  }
  // Returns when the flight has ended, so keys and hooks must be set before the call.
  void fly() { GetParam().start(player, ptr); }
  Player player;
};

TEST_P(Both_missions_test, SuppliesAndRateOfFireByDifficulty) {
  // A damaged profile can bring any difficulty; it plays as the easiest.
  const struct {
    int32_t difficulty;
    int supply;
    // `supply` counts from 0 while `difficulty` counts from 1: difficulty 2 takes supplies[1],
    // which is 30 rockets for THE_BASE, and a fire period of 6.
    int period;
  } cases[] = {{1, 0, 12}, {2, 1, 6}, {3, 2, 4}, {0, 0, 12}, {-4, 0, 12}, {9, 0, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    // The difficulty is a global that the set-up reads, so it has to be in place before `set_up`
    // is called.
    difficulty = c.difficulty;
    EXPECT_EQ(GetParam().set_up(), c.period);
    const Supply& supply = GetParam().supplies[c.supply];
    EXPECT_EQ(pa_rockets_number, supply.rockets);
    EXPECT_EQ(pa_bullets_number, supply.bullets);
    EXPECT_EQ(pa_blasts_number, supply.blasts);
    // The shown counts are kept apart from the real ones and must start out equal to them.
    EXPECT_EQ(pa_rockets_show, supply.rockets);
    EXPECT_EQ(pa_bullets_show, supply.bullets);
    EXPECT_EQ(pa_blasts_show, supply.blasts);
  }
}

TEST_P(Both_missions_test, MissingPictureKeepsTheMenuAndTheFiles) {
  const std::string profile = "ACE\n5000\n0\n2";
  const std::string table = "BAT\n9000\nACE\n5000\nCAT\n800\nEEL\n600\nFOX\n500\n";
  folder.write("data/1.kro", profile);
  folder.write(high_scores_file, table);
  // The picture goes before the game starts, so the mission chosen from the menu cannot be set up.
  folder.remove(GetParam().one_picture);
  keys.press(KEY_1, 300).wait_until(1000).press(KEY_3, 100).wait(200);
  // The closing ESC is for the menu, which must be up again by then; it lets `run_game` return.
  keys.press(GetParam().menu_key, 100).wait(1000).press(KEY_ESC, 100);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_game(), 0);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find(std::string("The picture ") + GetParam().one_picture + " is missing"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("velmo-art data"), std::string::npos) << told;
  EXPECT_FALSE(log.ended) << "no tick was flown";
  EXPECT_TRUE(shows(50, 420, "ESC -> EXIT")) << "the menu came back";
  // The files are compared byte for byte with what was written above, so even a rewrite in another
  // layout would be noticed.
  EXPECT_EQ(folder.read("data/1.kro"), profile);
  EXPECT_EQ(folder.read(high_scores_file), table);
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(buf, nullptr);
}

TEST_P(Both_missions_test, LostFighterEndsTheMissionAHundredTicksLaterWithoutAScore) {
  // A score of 500 from earlier makes a wrong write visible; with 0, a lost score and an untouched
  // one would look the same.
  player.fill_scores(GetParam().level, 500);
  fly();
  ASSERT_TRUE(log.ended);
  EXPECT_EQ(log.end, Flight_end::failed);
  ASSERT_GT(log.destroyed_in, 0);
  // A fighter destroyed in tick 200 leaves 299 finished ticks: the flight stops as tick 300
  // begins.
  EXPECT_EQ(log.ticks, log.destroyed_in + 99) << "it ends at the start of tick n + 100";
  EXPECT_TRUE(log.score_screens.empty());
  EXPECT_TRUE(log.medal_screens.empty());
  EXPECT_EQ(player.return_scores()[GetParam().level], 500);
  EXPECT_EQ(log.energy, 0);
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(buf, nullptr) << "the back buffer is released";
}

TEST_P(Both_missions_test, FirstFlightAfterStartIsAlwaysTheSameAndASecondFlightDiffers) {
  // The frame after tick 200, and the outcome.
  struct Flight_record {
    uint64_t frame;
    int ticks;
    int points;
  };
  // Clears the log first, since `log.ticks` must count from the start of this flight. The hook
  // refers to this call's own record, so it is set anew before every flight.
  auto fly_once = [&] {
    Flight_record record{};
    log = Log{};
    on_tick = [&](const Battle&) {
      // If both flights ended before tick 200, their frames would stay 0 and the last expectation
      // would fail.
      if (log.ticks == 200) {
        record.frame = screen_hash();
      }
    };
    fly();
    record.ticks = log.ticks;
    record.points = points;
    return record;
  };
  const Flight_record first = fly_once();
  // Flown without a restart in between, so it carries on from where the first flight left the
  // generator.
  const Flight_record second_in_same_run = fly_once();
  // Puts the generator back to its state at start-up, which is what the third flight needs to
  // repeat the first.
  restart_random();
  const Flight_record first_again = fly_once();
  EXPECT_EQ(first.frame, first_again.frame);
  EXPECT_EQ(first.ticks, first_again.ticks);
  EXPECT_EQ(first.points, first_again.points);
  EXPECT_NE(first.frame, second_in_same_run.frame) << "a new layout";
}

// The level is also the index into the player's scores: 0 for THE_BASE, 1 for ISLES. The last
// argument puts these names into the test names in place of a running number.
INSTANTIATE_TEST_SUITE_P(
    Missions, Both_missions_test,
    ::testing::Values(Mission_case{"THE_BASE",
                                   start_level_1,
                                   set_up<Level_1>,
                                   0,
                                   KEY_1,
                                   {{40, 400, 15}, {30, 300, 10}, {20, 250, 5}},
                                   "data/terrain.bmp"},
                      Mission_case{"ISLES",
                                   start_level_2,
                                   set_up<Level_2>,
                                   1,
                                   KEY_2,
                                   {{50, 500, 20}, {40, 400, 15}, {30, 300, 5}},
                                   "data/wave3.bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
