/*
 * An enemy rocket is followed here from arming through launch, homing and parking to its strike on
 * the fighter. The fixture keeps a group, a pool and the two counters that check_enemy_rocket
 * updates between calls; a call either launches a rocket or chooses the next shooter. Tests of the
 * choice compare it with draws recorded beforehand, and then check that the generator stands
 * exactly where it should. The other tests place rockets directly and call one step.
 */
#include "battle/enemy_rockets.h"

#include <vector>

#include "battle/fighter.h"
#include "battle_fixture.h"

namespace {

// One firing group with its rocket pool and counters, as a mission keeps them.
class Enemy_rockets_test : public Battle_test {
 protected:
  // Filling the group advances the random generator, because an enemy's init draws its zigzag
  // phase. Replayed_draws must therefore be constructed after this call, or its record would not
  // match what check draws.
  void make_group(int enemy_count, int y) {
    group.clear();
    for (int i = 0; i < enemy_count; ++i) {
      group.push_back(enemy_at(30 + 10 * i, y));
    }
  }

  // The counters go back to 0 with the pool, so the next check is a first call and launches.
  void make_pool(int rocket_count) {
    pool.assign(rocket_count, Rocket());
    set_enemy_rockets(pool.data(), nullptr, rocket_count);
    step_counter = 0;
    shooter = 0;
  }

  // The step counter and the shooter are passed by address and carry over from call to call; a
  // launch uses the shooter left by the call before.
  void check(int period, int retries) {
    check_enemy_rocket(pool.data(), group.data(), period, &step_counter, &shooter,
                       static_cast<int>(group.size()), static_cast<int>(pool.size()), retries);
  }

  // Rockets that were parked or have struck keep status 1, so this counts launches so far, not
  // rockets in view.
  int launched() const {
    int count = 0;
    for (const Rocket& rocket : pool) {
      count += rocket.return_status() == 1 ? 1 : 0;
    }
    return count;
  }

  Fighter fighter{300, 415};
  std::vector<Enemy> group;
  std::vector<Rocket> pool;
  int step_counter = 0;
  int shooter = 0;
};

TEST_F(Enemy_rockets_test, ArmingPreparesCountRockets) {
  BITMAP* const picture = create_bitmap(39, 35);
  std::vector<Rocket> rockets(4, rocket_at(5, 5));
  for (Rocket& rocket : rockets) {
    rocket.set_hit(true);
    rocket.set_explosion_phase(3);
    rocket.set_phase(9);
  }
  // Four rockets but a count of 3: the fourth must keep its status 1.
  set_enemy_rockets(rockets.data(), picture, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rockets[i].return_status(), 0);
    EXPECT_EQ(rockets[i].return_phase(), 0);
    EXPECT_FALSE(rockets[i].return_hit());
    EXPECT_EQ(rockets[i].return_explosion_phase(), 0);
    EXPECT_EQ(rockets[i].return_picture(), picture);
  }
  EXPECT_EQ(rockets[3].return_status(), 1);
  destroy_bitmap(picture);
}

TEST_F(Enemy_rockets_test, LaunchesEveryPeriodFromTheFirstCall) {
  for (int period : {12, 6, 4, 1}) {
    SCOPED_TRACE(period);
    make_group(20, 100);
    make_pool(200);
    std::vector<int> launch_calls;
    // This is just long enough for four launches. With period 4 it makes 13 calls, and launches
    // fall on calls 1, 5, 9 and 13, those that find the counter at 0, 4, 8 and 12.
    for (int call = 1; call <= 3 * period + 1; ++call) {
      const int before = launched();
      check(period, 5);
      if (launched() > before) {
        launch_calls.push_back(call);
      }
      // The counter goes up on every call, whether or not it launches.
      EXPECT_EQ(step_counter, call);
    }
    EXPECT_EQ(launch_calls, (std::vector<int>{1, 1 + period, 1 + 2 * period, 1 + 3 * period}));
  }
}

TEST_F(Enemy_rockets_test, FirstLaunchIsTheLastRocketFromMemberZeroWhereverItIs) {
  make_group(20, 100);
  // Row -1000 is far out of view, yet the first launch still comes from here: view matters when a
  // shooter is drawn, not when it fires.
  group[0].set_position(50, -1000);
  make_pool(200);
  const Replayed_draws draws(3);
  check(4, 5);
  EXPECT_EQ(launched(), 1);
  // The pool is used from its end, so the first of 200 rockets is index 199.
  EXPECT_EQ(pool[199].return_status(), 1);
  // A rocket starts 18 columns right of its shooter's corner, 50 + 18 = 68, and on the same row.
  EXPECT_EQ(pool[199].return_x(), 68);
  EXPECT_EQ(pool[199].return_y(), -1000);
  EXPECT_EQ(pool[199].return_phase(), 0);
  EXPECT_FALSE(pool[199].return_hit());
  EXPECT_EQ(shooter, 0);
  EXPECT_EQ(std::rand(), draws[0]) << "a launch draws nothing";
}

TEST_F(Enemy_rockets_test, AShooterOutOfViewIsRedrawnUpToRetriesTimes) {
  // Every member at the same row, so that each draw is in view or out of it alike.
  const struct {
    int row;
    bool in_view;
  } rows[] = {{0, true},    {300, true},  {470, true},   {-1, false},
              {-50, false}, {471, false}, {-400, false}, {3000, false}};
  for (const auto& r : rows) {
    for (int retries : {0, 5, 10}) {
      SCOPED_TRACE(::testing::Message() << "row " << r.row << ", retries " << retries);
      make_group(7, r.row);
      make_pool(10);
      // A counter of 1 is no multiple of the period 4, so this call draws a shooter and launches
      // nothing.
      step_counter = 1;
      const Replayed_draws draws(11);
      check(4, retries);
      // Out of view, the first draw is followed by all the retries. With 5 retries that makes 6
      // draws, and draws[5] % 7 remains the shooter although it is out of view too.
      const int used = r.in_view ? 1 : 1 + retries;
      EXPECT_EQ(shooter, draws[used - 1] % 7) << "the last draw stands";
      // If exactly `used` numbers were taken, the next one is draws[used]; a draw too many or too
      // few shows here.
      EXPECT_EQ(std::rand(), draws[used]) << "draws made: " << used;
      EXPECT_EQ(launched(), 0);
      EXPECT_EQ(step_counter, 2);
    }
  }
}

TEST_F(Enemy_rockets_test, RedrawingStopsAtTheFirstShooterInView) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // Even members are in view, odd ones above the screen.
    make_group(4, 100);
    group[1].set_position(0, -50);
    group[3].set_position(0, -50);
    make_pool(10);
    step_counter = 5;
    const Replayed_draws draws(seed);
    check(4, 5);
    int used = 1;
    // This replays the choice: an odd member is out of view and costs another draw. The loop ends
    // at 6 at the latest, one draw and five retries, and that last one stands wherever it is.
    while (used <= 5 && draws[used - 1] % 4 % 2 == 1) {
      ++used;
    }
    EXPECT_EQ(shooter, draws[used - 1] % 4);
    EXPECT_EQ(std::rand(), draws[used]);
  }
}

TEST_F(Enemy_rockets_test, AWreckInViewMayFire) {
  make_group(5, 100);
  for (Enemy& enemy : group) {
    // Health 50 becomes -50, so every member is a wreck, and the single draw below shows that none
    // is passed over for it.
    enemy.modify_health(-100);
  }
  make_pool(10);
  step_counter = 1;
  const Replayed_draws draws(5);
  check(4, 10);
  EXPECT_EQ(shooter, draws[0] % 5);
  EXPECT_EQ(std::rand(), draws[1]);
}

TEST_F(Enemy_rockets_test, TheLaunchComesFromTheShooterChosenInTheTickBefore) {
  make_group(6, 100);
  for (int i = 0; i < 6; ++i) {
    // Each member gets its own column and row, so the launch position tells which one fired.
    group[i].set_position(40 * i, 50 + 30 * i);
  }
  make_pool(10);
  const Replayed_draws draws(21);
  for (int call = 1; call <= 5; ++call) {
    check(4, 5);
  }
  // Calls 2, 3 and 4 chose (all in view, one draw each); call 5 launched.
  const int chosen = draws[2] % 6;
  EXPECT_EQ(shooter, chosen);
  // Call 1 already used pool[9], so the launch of call 5 takes pool[8].
  ASSERT_EQ(pool[8].return_status(), 1);
  EXPECT_EQ(pool[8].return_x(), 40 * chosen + 18);
  EXPECT_EQ(pool[8].return_y(), 50 + 30 * chosen);
  EXPECT_EQ(pool[9].return_x(), 18) << "the first from member 0";
}

TEST_F(Enemy_rockets_test, APoolRunsOutAndTheCountersGoOn) {
  make_group(20, 100);
  make_pool(200);
  int last_launch = 0;
  for (int call = 1; call <= 2400; ++call) {
    const int before = launched();
    check(12, 5);
    if (launched() > before) {
      last_launch = call;
    }
  }
  // Launches fall on calls 1 + 12 * k, so the 200th and last comes at 1 + 12 * 199 = 2389.
  EXPECT_EQ(last_launch, 2389);
  EXPECT_EQ(launched(), 200);
  EXPECT_EQ(step_counter, 2400);
}

TEST_F(Enemy_rockets_test, RocketsFallFourRowsAndHomeOneColumnPerTick) {
  // The fighter at (300, 415) has its centre column at 341; a rocket's centre column is x + 19.
  const struct {
    int x;
    int to_x;
  } cases[] = {{100, 101}, {321, 322}, {322, 322}, {323, 322}, {600, 599}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    std::vector<Rocket> rockets = {rocket_at(c.x, 100)};
    // At x = 322 the centre column is 322 + 19 = 341, the fighter's own. From 321 or 323 a single
    // step reaches it, and from 322 the rocket does not sidestep.
    move_enemy_rocket(rockets.data(), &fighter, 1);
    EXPECT_EQ(rockets[0].return_x(), c.to_x);
    EXPECT_EQ(rockets[0].return_y(), 104);
  }
}

TEST_F(Enemy_rockets_test, ARocketOnTheFightersColumnFallsStraightDown) {
  std::vector<Rocket> rockets = {rocket_at(322, -100)};
  for (int t = 1; t <= 20; ++t) {
    move_enemy_rocket(rockets.data(), &fighter, 1);
    EXPECT_EQ(rockets[0].return_x(), 322);
    EXPECT_EQ(rockets[0].return_y(), -100 + 4 * t);
  }
}

TEST_F(Enemy_rockets_test, RocketsHomeOnADestroyedFighterAndFlyOnAfterStriking) {
  fighter.modify_health(-200);
  std::vector<Rocket> rockets = {rocket_at(100, 100), rocket_at(500, 100), rocket_at(100, 100)};
  // A rocket that has struck keeps flying and homing; only status 0 holds the third one still.
  rockets[1].set_hit(true);
  rockets[2].set_status(0);
  move_enemy_rocket(rockets.data(), &fighter, 3);
  EXPECT_EQ(rockets[0].return_x(), 101);
  EXPECT_EQ(rockets[0].return_y(), 104);
  EXPECT_EQ(rockets[1].return_x(), 499);
  EXPECT_EQ(rockets[1].return_y(), 104);
  // Armed rockets stay in store.
  EXPECT_EQ(rockets[2].return_x(), 100);
  EXPECT_EQ(rockets[2].return_y(), 100);
}

TEST_F(Enemy_rockets_test, AnArmedRocketDoesNotFly) {
  Rocket rocket = rocket_at(100, 100);
  rocket.set_status(0);
  // This calls the rocket's own method rather than move_enemy_rocket, so the status check has to
  // hold inside the method as well.
  rocket.enemy_move(&fighter);
  EXPECT_EQ(rocket.return_x(), 100);
  EXPECT_EQ(rocket.return_y(), 100);
}

TEST_F(Enemy_rockets_test, RocketsLeavingTheScreenAreaAreParked) {
  // Positions given by the rocket's centre (x + 19, y + 17).
  const struct {
    // The limits themselves still count as inside: columns 0 to 640 and rows -500 to 480. The rows
    // above the screen leave room for rockets launched before their shooter comes into view.
    int column, row;
    bool parked;
  } cases[] = {
      {0, 0, false},      {-1, 0, true},    {640, 0, false},    {641, 0, true},
      {300, 480, false},  {300, 481, true}, {300, -500, false}, {300, -501, true},
      {-281, -283, true},  // already parked: parked again in place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.column << ", " << c.row);
    std::vector<Rocket> rockets = {rocket_at(c.column - 19, c.row - 17)};
    destroy_enemy_rocket(rockets.data(), 1);
    EXPECT_EQ(rockets[0].return_x(), c.parked ? -300 : c.column - 19);
    EXPECT_EQ(rockets[0].return_y(), c.parked ? -300 : c.row - 17);
    // Parking changes the place but not the status, so a parked rocket does not return to store.
    EXPECT_EQ(rockets[0].return_status(), 1);
  }
  std::vector<Rocket> armed = {rocket_at(-500, 900)};
  // An unlaunched rocket is left alone even at (-500, 900), which is outside the limits.
  armed[0].set_status(0);
  destroy_enemy_rocket(armed.data(), 1);
  EXPECT_EQ(armed[0].return_x(), -500);
}

TEST_F(Enemy_rockets_test, ARocketFiredBelowTheScreenIsParkedInTheSameTick) {
  make_group(3, 500);
  make_pool(5);
  // The first launch comes from member 0 at row 500. The move takes the rocket to row 504, where
  // its centre row 521 is past 480, so the last step parks it. The three calls run in this order.
  check(4, 5);
  move_enemy_rocket(pool.data(), &fighter, 5);
  destroy_enemy_rocket(pool.data(), 5);
  EXPECT_EQ(pool[4].return_x(), -300);
  EXPECT_EQ(pool[4].return_y(), -300);
}

TEST_F(Enemy_rockets_test, RocketsStrikeTheFighterWithinFortyColumnsAndThirtyOneRows) {
  // The fighter's centre is (341, 446).
  const struct {
    int dx, dy;
    bool strikes;
  } cases[] = {
      {0, 0, true},    {40, 31, true}, {-40, -31, true}, {-40, 31, true}, {41, 0, false},
      {-41, 0, false}, {0, 32, false}, {0, -32, false},  {41, 31, false}, {40, -32, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    fighter = Fighter(300, 415);
    // At no offset the rocket's centre is (322 + 19, 429 + 17) = (341, 446), the fighter's centre.
    std::vector<Rocket> rockets = {rocket_at(322 + c.dx, 429 + c.dy)};
    rocket_hit(rockets.data(), &fighter, 1);
    // A strike costs 25 of the fighter's 150.
    EXPECT_EQ(fighter.return_health(), c.strikes ? 125 : 150);
    EXPECT_EQ(rockets[0].return_hit(), c.strikes);
    EXPECT_EQ(rockets[0].return_x(), 322 + c.dx) << "a struck rocket is not moved";
  }
}

TEST_F(Enemy_rockets_test, ARocketStrikesOnce) {
  // The centre is (319, 417), 22 columns and 29 rows from the fighter's, so the rocket is still in
  // reach on the second call and only its hit flag prevents another strike.
  std::vector<Rocket> rockets = {rocket_at(300, 400)};
  rocket_hit(rockets.data(), &fighter, 1);
  EXPECT_EQ(fighter.return_health(), 125);
  EXPECT_TRUE(rockets[0].return_hit());
  rocket_hit(rockets.data(), &fighter, 1);
  EXPECT_EQ(fighter.return_health(), 125);
}

TEST_F(Enemy_rockets_test, ArmedRocketsStrikeNothing) {
  std::vector<Rocket> rockets = {rocket_at(300, 400)};
  rockets[0].set_status(0);
  rocket_hit(rockets.data(), &fighter, 1);
  EXPECT_EQ(fighter.return_health(), 150);
  EXPECT_FALSE(rockets[0].return_hit());
}

TEST_F(Enemy_rockets_test, RocketsNeededToDestroyTheFighterByDifficulty) {
  const struct {
    int32_t difficulty;
    int rockets;
  } cases[] = {{1, 6}, {2, 4}, {3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    difficulty = c.difficulty;
    fighter = Fighter(300, 415);
    std::vector<Rocket> rockets(8, rocket_at(300, 400));
    for (int n = 1; n <= 8; ++n) {
      // The shifted pointer and a count of 1 offer one fresh rocket per step, since those before
      // it have already struck.
      rocket_hit(rockets.data() + n - 1, &fighter, 1);
      EXPECT_EQ(fighter.fighter_destroyed(), n >= c.rockets) << n << " rockets";
      EXPECT_TRUE(rockets[n - 1].return_hit()) << "a destroyed fighter still takes strikes";
    }
    // Health stops at 0 although rockets go on striking after the fighter is destroyed.
    EXPECT_EQ(fighter.return_health(), 0);
  }
}

}  // namespace
