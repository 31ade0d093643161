/*
 * Checks the player's fighter in three respects: its starting state, its movement under the arrow
 * keys, and the launch requests its three weapons raise. The tests steer it through global state,
 * namely the difficulty, the keys held and the supply counters, and read the results back through
 * its getters. For the weapons, a table describes each one by its key, operations, period and
 * counters, and request_ticks plays a run of ticks and reports when the request stood. Nothing is
 * launched here; a request is only observed.
 */
#include "battle/fighter.h"

#include <functional>
#include <vector>

#include "battle_fixture.h"

namespace {

class Fighter_test : public Battle_test {};

// The difficulties 1, 2 and 3 give 150, 100 and 50 energy; the values outside that range tried
// here (0, 4 and -1) give the same 150 as difficulty 1.
TEST_F(Fighter_test, StartsReadyWithEnergyByDifficulty) {
  const struct {
    int32_t difficulty;
    int health;
  } cases[] = {{1, 150}, {2, 100}, {3, 50}, {0, 150}, {4, 150}, {-1, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty);
    difficulty = c.difficulty;
    // A count other than zero is set first, so that the zero expected below can only come from
    // constructing the fighter.
    points = 12;
    const Fighter fighter(300, 415);
    EXPECT_EQ(fighter.return_health(), c.health);
    EXPECT_EQ(fighter.return_x(), 300);
    EXPECT_EQ(fighter.return_y(), 415);
    EXPECT_EQ(fighter.return_progress(), 0);
    EXPECT_EQ(fighter.return_explosion_phase(), 0);
    EXPECT_FALSE(fighter.return_launch_rocket());
    EXPECT_FALSE(fighter.return_launch_bullet());
    EXPECT_FALSE(fighter.return_launch_blast());
    EXPECT_FALSE(fighter.fighter_destroyed());
    EXPECT_EQ(points, 0) << "every mission's fighter starts the count of destroyed enemies afresh";
  }
}

// The offset is 41 columns and 31 rows: 300 + 41 = 341 and 415 + 31 = 446.
TEST_F(Fighter_test, CentreIsAFixedOffsetFromTheCorner) {
  const Fighter fighter(300, 415);
  EXPECT_EQ(fighter.return_x_center(), 341);
  EXPECT_EQ(fighter.return_y_center(), 446);
}

// The bounds are 10 to 580 across and 30 to 420 down, both ends included. A step that would cross
// a bound leaves the fighter where it was and is not shortened to reach the edge: from 14, a step
// left would give 9, so it stays at 14 and not at 10. A fighter already outside is brought back by
// one step of five without a key, as from 9 to 14. Progress rises by one in every case, moved or
// not.
TEST_F(Fighter_test, ArrowKeysMoveFivePixelsWithinTheScreenBounds) {
  const struct {
    const char* what;
    int x, y;
    std::vector<int> keys;
    int to_x, to_y;
  } cases[] = {
      {"no key", 300, 300, {}, 300, 300},
      {"left", 300, 300, {KEY_LEFT}, 295, 300},
      {"right", 300, 300, {KEY_RIGHT}, 305, 300},
      {"up", 300, 300, {KEY_UP}, 300, 295},
      {"down", 300, 300, {KEY_DOWN}, 300, 305},
      {"left and right cancel", 300, 300, {KEY_LEFT, KEY_RIGHT}, 300, 300},
      {"up and down cancel", 300, 300, {KEY_UP, KEY_DOWN}, 300, 300},
      {"diagonal, a full step each way", 300, 300, {KEY_LEFT, KEY_UP}, 295, 295},
      {"left edge reached", 15, 300, {KEY_LEFT}, 10, 300},
      {"left edge held", 10, 300, {KEY_LEFT}, 10, 300},
      {"left edge overshot", 14, 300, {KEY_LEFT}, 14, 300},
      {"right edge reached", 575, 300, {KEY_RIGHT}, 580, 300},
      {"right edge held", 580, 300, {KEY_RIGHT}, 580, 300},
      {"right edge overshot", 576, 300, {KEY_RIGHT}, 576, 300},
      {"top edge reached", 300, 35, {KEY_UP}, 300, 30},
      {"top edge held", 300, 30, {KEY_UP}, 300, 30},
      {"top edge overshot", 300, 34, {KEY_UP}, 300, 34},
      {"bottom edge reached", 300, 415, {KEY_DOWN}, 300, 420},
      {"bottom edge held", 300, 420, {KEY_DOWN}, 300, 420},
      {"bottom edge overshot", 300, 416, {KEY_DOWN}, 300, 416},
      {"corner held", 10, 30, {KEY_LEFT, KEY_UP}, 10, 30},
      {"left of the bounds, one step back", 9, 300, {}, 14, 300},
      {"right of the bounds, one step back", 581, 300, {}, 576, 300},
      {"above the bounds, one step back", 300, 29, {}, 300, 34},
      {"below the bounds, one step back", 300, 421, {}, 300, 416},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The keys are shared state, so those of the case before would otherwise still be down.
    release_all_keys();
    for (int k : c.keys) {
      hold(k);
    }
    Fighter fighter(c.x, c.y);
    fighter.move();
    EXPECT_EQ(fighter.return_x(), c.to_x);
    EXPECT_EQ(fighter.return_y(), c.to_y);
    EXPECT_EQ(fighter.return_progress(), 1);
  }
}

// Ten steps of five take the fighter from 300 to 250.
TEST_F(Fighter_test, ProgressCountsLiveMovesOnly) {
  Fighter fighter(300, 415);
  hold(KEY_LEFT);
  for (int tick = 0; tick < 10; ++tick) {
    fighter.move();
  }
  EXPECT_EQ(fighter.return_progress(), 10);
  EXPECT_EQ(fighter.return_x(), 250);

  // Destroyed where it was hit: it neither moves nor flies on.
  fighter.modify_health(-150);
  // The left key is still held, so a fighter that could still move would show it here.
  for (int tick = 0; tick < 10; ++tick) {
    fighter.move();
  }
  EXPECT_EQ(fighter.return_progress(), 10);
  EXPECT_EQ(fighter.return_x(), 250);
  EXPECT_EQ(fighter.return_y(), 415);
}

// The floor applies to each change and not to the sum: at difficulty 2, -200 takes 100 to 0, and
// +30 then gives 30, where the plain sum would be -70. Being destroyed follows the present energy,
// so that fighter no longer counts as destroyed. The starting energy is no ceiling either: 100 +
// 10 gives 110.
TEST_F(Fighter_test, EnergyNeverFallsBelowZero) {
  const struct {
    int start_difficulty;
    std::vector<int> deltas;
    int health;
    bool destroyed;
  } cases[] = {
      {1, {-25}, 125, false},     {1, {-149}, 1, false},     {1, {-150}, 0, true},
      {1, {-200}, 0, true},       {1, {-200, -25}, 0, true}, {3, {-25, -25}, 0, true},
      {2, {-200, 30}, 30, false}, {2, {10}, 110, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.deltas));
    difficulty = c.start_difficulty;
    Fighter fighter(300, 415);
    for (int delta : c.deltas) {
      fighter.modify_health(delta);
    }
    EXPECT_EQ(fighter.return_health(), c.health);
    EXPECT_EQ(fighter.fighter_destroyed(), c.destroyed);
  }
}

// One weapon as the fighter sees it: its key, its shoot operation, its request, its period and
// the globals of its supply.
struct Weapon {
  const char* name;
  int key_code;
  // Member pointers let one loop drive all three weapons through the same scenarios.
  void (Fighter::*shoot)();
  bool (Fighter::*request)() const;
  // The least number of ticks from one request to the next.
  int period;
  // Length of the munition array; at zero the weapon raises no request.
  int32_t* munitions;
  // Lowered by one with each request down to zero, but it does not decide whether a request is
  // raised.
  int32_t* shown;
};

// request_ticks recognises the weapon under test by its address, so callers must pass an element
// of this array and not a copy; a copy would match no element and its key would never be held.
const Weapon weapons[] = {
    {"rocket", KEY_A, &Fighter::shoot_rocket, &Fighter::return_launch_rocket, 15,
     &pa_rockets_number, &pa_rockets_show},
    {"bullet", KEY_S, &Fighter::shoot_bullet, &Fighter::return_launch_bullet, 3, &pa_bullets_number,
     &pa_bullets_show},
    {"sonic blast", KEY_D, &Fighter::shoot_blast, &Fighter::return_launch_blast, 60,
     &pa_blasts_number, &pa_blasts_show},
};

// Runs `ticks` ticks in which the weapon's key is held when `held(tick)` says so, ticks counted
// from 1, and gives the ticks in which the weapon's request stood after its shoot operation. The
// other weapon keys stay released, and the other requests must stay down.
std::vector<int> request_ticks(const Weapon& weapon, Fighter& fighter, int ticks,
                               const std::function<bool(int)>& held) {
  std::vector<int> raised;
  for (int tick = 1; tick <= ticks; ++tick) {
    // Every weapon key is set afresh before the fighter acts, so no key stays down from the tick
    // before.
    for (const Weapon& any : weapons) {
      if (&any == &weapon && held(tick)) {
        Battle_test::hold(any.key_code);
      } else {
        Battle_test::release(any.key_code);
      }
    }
    // The move comes first, so in a new fighter's first run the tick number equals its progress.
    fighter.move();
    fighter.shoot_rocket();
    fighter.shoot_bullet();
    fighter.shoot_blast();
    // Requests are read only after all three shoot operations have run, so one that disturbed
    // another weapon's request would be noticed.
    for (const Weapon& other : weapons) {
      const bool up = (fighter.*other.request)();
      if (&other == &weapon) {
        if (up) {
          raised.push_back(tick);
        }
      } else {
        EXPECT_FALSE(up) << other.name << " request in tick " << tick;
      }
    }
  }
  return raised;
}

// Sets the array lengths and the shown supplies alike; tests that need them to differ overwrite
// one afterwards.
void arm_every_weapon(int32_t count) {
  pa_rockets_number = pa_bullets_number = pa_blasts_number = count;
  pa_rockets_show = pa_bullets_show = pa_blasts_show = count;
}

// Each run lasts 3p + 1 ticks, so with the key held throughout, the fourth request falls in the
// very last tick: 1, 4, 7 and 10 for the bullet's period of 3.
TEST_F(Fighter_test, HeldOrTappedKeysRaiseOneTickRequestsAtEachWeaponsPace) {
  // `p` is the weapon's period. Ticks are counted from the first move of the mission.
  const struct {
    const char* what;
    std::function<bool(int tick, int p)> held;
    std::function<std::vector<int>(int p)> raised;
  } scenarios[] = {
      {"held from the first tick", [](int, int) { return true; },
       [](int p) {
         return std::vector<int>{1, 1 + p, 1 + 2 * p, 1 + 3 * p};
       }},
      {"tapped, and held one tick more after the request", [](int tick, int) { return tick <= 2; },
       [](int) { return std::vector<int>{1}; }},
      {"pressed again in the cool-down and held until ready",
       [](int tick, int p) { return tick == 1 || tick >= p; },
       [](int p) {
         // With a period of 15 the key goes down again in tick 15, one tick early, and the request
         // still waits for tick 16.
         return std::vector<int>{1, 1 + p, 1 + 2 * p, 1 + 3 * p};
       }},
      {"pressed again in the cool-down, released one tick before ready",
       [](int tick, int p) { return tick == 1 || tick == p; },
       [](int) { return std::vector<int>{1}; }},
      {"pressed long after the weapon is ready",
       [](int tick, int p) { return tick == 1 || tick == 2 * p + 2; },
       [](int p) {
         // The period is a least wait and not a fixed grid: with a period of 3 the key pressed in
         // tick 8 is answered at once, though held-key requests would fall in 7 and 10.
         return std::vector<int>{1, 2 * p + 2};
       }},
      {"first pressed late", [](int tick, int) { return tick >= 3; },
       [](int p) {
         // The pace counts from the last request, whenever that was: 3, 18 and 33 for a period of
         // 15. The next, 48, lies beyond the 46 ticks run.
         return std::vector<int>{3, 3 + p, 3 + 2 * p};
       }},
  };
  for (const Weapon& weapon : weapons) {
    for (const auto& s : scenarios) {
      SCOPED_TRACE(std::string(weapon.name) + ", " + s.what);
      arm_every_weapon(100);
      release_all_keys();
      Fighter fighter(300, 415);
      const int p = weapon.period;
      const std::vector<int> raised =
          request_ticks(weapon, fighter, 3 * p + 1, [&](int tick) { return s.held(tick, p); });
      const std::vector<int> expected = s.raised(p);
      EXPECT_EQ(raised, expected);
      EXPECT_EQ(*weapon.shown, 100 - static_cast<int>(expected.size()))
          << "every request takes one from the supply shown";
    }
  }
}

// The array length stays at 20 while only the shown supply runs out. Four requests are raised
// against a shown supply of 2, which stops at 0 and does not go negative.
TEST_F(Fighter_test, RequestsGoOnWhenTheShownSupplyIsUsedUp) {
  for (const Weapon& weapon : weapons) {
    SCOPED_TRACE(weapon.name);
    arm_every_weapon(20);
    *weapon.shown = 2;
    Fighter fighter(300, 415);
    const int p = weapon.period;
    const std::vector<int> raised =
        request_ticks(weapon, fighter, 3 * p + 1, [](int) { return true; });
    EXPECT_EQ(raised, (std::vector<int>{1, 1 + p, 1 + 2 * p, 1 + 3 * p}));
    EXPECT_EQ(*weapon.shown, 0);
  }
}

// The reverse case: supply is shown, but the array length is zero. Twice the period covers two
// ticks in which a held key would otherwise raise a request, 1 and 4 for the bullet.
TEST_F(Fighter_test, AWeaponWithAnEmptyArrayIsNeverRequested) {
  for (const Weapon& weapon : weapons) {
    SCOPED_TRACE(weapon.name);
    arm_every_weapon(20);
    *weapon.munitions = 0;
    *weapon.shown = 5;
    Fighter fighter(300, 415);
    EXPECT_TRUE(
        request_ticks(weapon, fighter, 2 * weapon.period, [](int) { return true; }).empty());
    EXPECT_EQ(*weapon.shown, 5);
  }
}

TEST_F(Fighter_test, ARequestRaisedAsTheFighterDiesStaysRaised) {
  for (const Weapon& weapon : weapons) {
    SCOPED_TRACE(weapon.name);
    arm_every_weapon(20);
    release_all_keys();
    Fighter fighter(300, 415);
    EXPECT_EQ(request_ticks(weapon, fighter, 1, [](int) { return true; }), std::vector<int>{1});
    fighter.modify_health(-200);
    // Nothing clears the request any more, key held or not; nor is the shown supply lowered.
    const std::vector<int> raised =
        request_ticks(weapon, fighter, 2 * weapon.period + 2, [](int tick) { return tick > 3; });
    // The request stands in every tick of the second run, through the three with the key up and
    // those with it held again.
    EXPECT_EQ(raised.size(), static_cast<size_t>(2 * weapon.period + 2));
    EXPECT_EQ(*weapon.shown, 19);
  }
}

// Unlike the test before, no request is up when the fighter is destroyed, so none can remain
// standing.
TEST_F(Fighter_test, ADestroyedFighterRaisesNoRequest) {
  for (const Weapon& weapon : weapons) {
    SCOPED_TRACE(weapon.name);
    arm_every_weapon(20);
    Fighter fighter(300, 415);
    fighter.modify_health(-150);
    EXPECT_TRUE(
        request_ticks(weapon, fighter, weapon.period + 1, [](int) { return true; }).empty());
    EXPECT_EQ(*weapon.shown, 20);
  }
}

}  // namespace
