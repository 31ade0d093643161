#include "battle/player_weapons.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "battle/fighter.h"
#include "battle_fixture.h"

namespace {

// The player's arrays at difficulty 3 of mission 1, armed, and the fighter at its start.
class Weapons_test : public Battle_test {
 protected:
  // With these lengths the last elements, which are launched first, have the indices 19, 249 and
  // 4.
  Weapons_test() { arm(20, 250, 5); }

  // Sets the global lengths together with the vector sizes, because the functions under test walk
  // as many elements as the globals say; a vector shorter than its counter would be overrun. The
  // shown supplies start equal to the lengths. It may be called again within a test to start with
  // fresh munitions, but it leaves the fighter as it is.
  void arm(int32_t rocket_count, int32_t bullet_count, int32_t blast_count) {
    pa_rockets_number = pa_rockets_show = rocket_count;
    pa_bullets_number = pa_bullets_show = bullet_count;
    pa_blasts_number = pa_blasts_show = blast_count;
    rockets.assign(rocket_count, Rocket());
    bullets.assign(bullet_count, Bullet());
    blasts.assign(blast_count, Sonic_blast());
    // Must follow both the counters and the resizing: it prepares as many elements as the counter
    // says, at the address the vector has now. The pictures stay null since these tests look only
    // at state and position.
    set_pa_rockets(rockets.data(), nullptr);
    set_pa_bullets(bullets.data(), nullptr);
    set_pa_blasts(blasts.data());
  }

  // Raises the fighter's requests of all three weapons, as keys held in the last tick do. (One
  // shoot operation after another would clear the request raised before.)
  void request_all() {
    // No move is needed first: a new fighter can raise its requests at progress 0.
    hold(KEY_A);
    hold(KEY_S);
    hold(KEY_D);
    fighter.shoot_rocket();
    fighter.shoot_bullet();
    fighter.shoot_blast();
    release_all_keys();
  }

  // One tick in the missions' order, against one enemy group.
  void tick() {
    // The order decides the timing that the tests expect. The check functions run before the shoot
    // operations, so they see the requests of the tick before; with the two swapped, a key would
    // launch in the tick it is pressed. Moving comes after launching, so a new munition has
    // already flown one step by the end of its first tick.
    fighter.move();
    check_pa_rocket(rockets.data(), &fighter);
    check_pa_bullet(bullets.data(), &fighter);
    check_pa_blast(blasts.data(), &fighter);
    fighter.shoot_rocket();
    fighter.shoot_bullet();
    fighter.shoot_blast();
    move_pa_bullet(bullets.data());
    // Parking comes between moving and striking, so a bullet that reaches its limit in this tick
    // is tested at its parked place and not where its flight ended.
    destroy_pa_bullet(bullets.data());
    bullet_hit(bullets.data(), enemies.data(), static_cast<int>(enemies.size()));
    move_pa_rocket(rockets.data());
    destroy_pa_rocket(rockets.data());
    rocket_hit(rockets.data(), enemies.data(), static_cast<int>(enemies.size()));
    move_pa_blasts(blasts.data());
    destroy_pa_blast(blasts.data());
    blast_hit(blasts.data(), enemies.data(), static_cast<int>(enemies.size()));
  }

  std::vector<int> launched_rockets() const { return launched(rockets); }
  std::vector<int> launched_bullets() const { return launched(bullets); }
  std::vector<int> launched_blasts() const { return launched(blasts); }

  // Gives the indices in rising order, so front() is the lowest one launched.
  template <typename Munition>
  static std::vector<int> launched(const std::vector<Munition>& munitions) {
    std::vector<int> indices;
    for (size_t i = 0; i < munitions.size(); ++i) {
      // Parking or striking does not reset the status, so this finds every munition launched since
      // arming and not just those in flight.
      if (munitions[i].return_status() == 1) {
        indices.push_back(static_cast<int>(i));
      }
    }
    return indices;
  }

  // arm() does not replace it, so tests that need the fighter elsewhere or without its earlier
  // requests assign a new one.
  Fighter fighter{300, 415};
  std::vector<Rocket> rockets;
  std::vector<Bullet> bullets;
  std::vector<Sonic_blast> blasts;
  // Empty unless a test fills it; the hit functions then get a count of zero.
  std::vector<Enemy> enemies;
};

// Uses its own arrays of four with the global lengths at three, so the fourth element shows
// whether arming goes past the length. Real bitmaps are needed because the test compares the
// stored picture pointers.
TEST_F(Weapons_test, ArmingPreparesExactlyTheGlobalLength) {
  BITMAP* const rocket_picture = create_bitmap(39, 35);
  BITMAP* const bullet_picture = create_bitmap(5, 5);
  pa_rockets_number = pa_bullets_number = pa_blasts_number = 3;
  // One element more than the mission's length, and every field out of its armed state.
  std::vector<Rocket> r(4, rocket_at(5, 5));
  std::vector<Bullet> b(4, bullet_at(5, 5));
  std::vector<Sonic_blast> s(4, blast_at(5));
  for (int i = 0; i < 4; ++i) {
    r[i].set_phase(7);
    r[i].set_hit(true);
    r[i].set_explosion_phase(4);
    b[i].set_phase(7);
    s[i].set_phase(7);
  }
  set_pa_rockets(r.data(), rocket_picture);
  set_pa_bullets(b.data(), bullet_picture);
  set_pa_blasts(s.data());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].return_status(), 0);
    EXPECT_EQ(r[i].return_phase(), 0);
    EXPECT_FALSE(r[i].return_hit());
    EXPECT_EQ(r[i].return_explosion_phase(), 0);
    EXPECT_EQ(r[i].return_picture(), rocket_picture);
    EXPECT_EQ(b[i].return_status(), 0);
    EXPECT_EQ(b[i].return_phase(), 0);
    EXPECT_EQ(b[i].return_picture(), bullet_picture);
    EXPECT_EQ(s[i].return_status(), 0);
    EXPECT_EQ(s[i].return_phase(), 0);
  }
  // The last elements keep the launched status and the phase of 7 given to them above.
  EXPECT_EQ(r[3].return_status(), 1);
  EXPECT_EQ(b[3].return_phase(), 7);
  EXPECT_EQ(s[3].return_phase(), 7);
  // The test created both bitmaps and frees them itself, after the last comparison.
  destroy_bitmap(rocket_picture);
  destroy_bitmap(bullet_picture);
}

// Checked at the starting place and at two opposite corners of the fighter's range. The rocket
// starts 18 columns and the bullet 35 columns right of the fighter's corner, both at its top row;
// from 300 that is 318 and 335.
TEST_F(Weapons_test, LaunchesLeaveFromTheFightersNose) {
  const struct { int x, y; } places[] = {{300, 415}, {10, 30}, {580, 420}};
  for (const auto& at : places) {
    SCOPED_TRACE(::testing::Message() << "fighter at " << at.x << ", " << at.y);
    // Arming again makes the last elements the next to launch; without it the second place would
    // use up the elements before them.
    arm(20, 250, 5);
    fighter = Fighter(at.x, at.y);
    request_all();
    check_pa_rocket(rockets.data(), &fighter);
    check_pa_bullet(bullets.data(), &fighter);
    check_pa_blast(blasts.data(), &fighter);
    // The launch is asserted first, since the positions below mean nothing if another element was
    // launched.
    ASSERT_EQ(launched_rockets(), std::vector<int>{19});
    EXPECT_EQ(rockets[19].return_x(), at.x + 18);
    EXPECT_EQ(rockets[19].return_y(), at.y);
    EXPECT_EQ(rockets[19].return_phase(), 0);
    ASSERT_EQ(launched_bullets(), std::vector<int>{249});
    EXPECT_EQ(bullets[249].return_x(), at.x + 35);
    EXPECT_EQ(bullets[249].return_y(), at.y);
    ASSERT_EQ(launched_blasts(), std::vector<int>{4});
    EXPECT_EQ(blasts[4].return_y(), at.y + 31) << "the fighter's centre row";
  }
}

// A new fighter has no request up, and full arrays alone must not cause a launch.
TEST_F(Weapons_test, NoRequestNoLaunch) {
  check_pa_rocket(rockets.data(), &fighter);
  check_pa_bullet(bullets.data(), &fighter);
  check_pa_blast(blasts.data(), &fighter);
  EXPECT_TRUE(launched_rockets().empty());
  EXPECT_TRUE(launched_bullets().empty());
  EXPECT_TRUE(launched_blasts().empty());
}

TEST_F(Weapons_test, ArraysLaunchTailFirstUntilUsedUp) {
  // A request raised as the fighter dies stays raised, so every check launches.
  request_all();
  fighter.modify_health(-200);
  // Different lengths make the arrays run out at different calls: the blasts after 3, the bullets
  // after 4 and the rockets after 20. The 22 calls go on past all three.
  arm(20, 4, 3);
  for (int call = 1; call <= 22; ++call) {
    SCOPED_TRACE(call);
    check_pa_rocket(rockets.data(), &fighter);
    check_pa_bullet(bullets.data(), &fighter);
    check_pa_blast(blasts.data(), &fighter);
    EXPECT_EQ(launched_rockets().size(), static_cast<size_t>(std::min(call, 20)));
    // Size and lowest index together prove an unbroken tail: after 3 calls there are three rockets
    // launched and the lowest is 17, so they are 17, 18 and 19.
    EXPECT_EQ(launched_rockets().front(), std::max(20 - call, 0)) << "the launched ones are a tail";
    EXPECT_EQ(launched_bullets().size(), static_cast<size_t>(std::min(call, 4)));
    EXPECT_EQ(launched_bullets().front(), std::max(4 - call, 0));
    EXPECT_EQ(launched_blasts().size(), static_cast<size_t>(std::min(call, 3)));
    EXPECT_EQ(launched_blasts().front(), std::max(3 - call, 0));
  }
  // Requests after the last launch change nothing.
  EXPECT_EQ(rockets[0].return_x(), 318);
  EXPECT_EQ(rockets[0].return_y(), 415);
}

// The first tick only raises the requests, as its check functions ran before the keys were looked
// at. The second tick launches them, and its shoot operations then find the keys up and take the
// requests down.
TEST_F(Weapons_test, AKeyPressedInOneTickLaunchesInTheNext) {
  hold(KEY_A);
  hold(KEY_S);
  hold(KEY_D);
  tick();
  release_all_keys();
  EXPECT_TRUE(launched_rockets().empty());
  EXPECT_TRUE(launched_bullets().empty());
  EXPECT_TRUE(launched_blasts().empty());
  // The shown supply falls with the request, one tick before the munition leaves.
  EXPECT_EQ(pa_rockets_show, 19);
  EXPECT_EQ(pa_bullets_show, 249);
  EXPECT_EQ(pa_blasts_show, 4);
  tick();
  EXPECT_EQ(launched_rockets(), std::vector<int>{19});
  EXPECT_EQ(launched_bullets(), std::vector<int>{249});
  EXPECT_EQ(launched_blasts(), std::vector<int>{4});
  // Launched and flown one tick in the same tick.
  EXPECT_EQ(rockets[19].return_y(), 407);
  EXPECT_EQ(bullets[249].return_y(), 407);
  EXPECT_EQ(blasts[4].return_y(), 441);
  // With the keys up, thirty more ticks must bring no second launch from the same request.
  for (int t = 0; t < 30; ++t) {
    tick();
  }
  EXPECT_EQ(launched_rockets().size(), 1u);
  EXPECT_EQ(launched_bullets().size(), 1u);
  EXPECT_EQ(launched_blasts().size(), 1u);
}

TEST_F(Weapons_test, HeldKeysLaunchAtEachWeaponsPace) {
  hold(KEY_A);
  hold(KEY_S);
  hold(KEY_D);
  // 120 is a multiple of all three periods, 15, 3 and 60, so each weapon raises a request in the
  // last tick, 121, that has not launched yet.
  for (int t = 0; t < 121; ++t) {
    tick();
  }
  // Requests in ticks 1, 16, ..., 121 launch in the tick after: 8 of them have launched.
  EXPECT_EQ(launched_rockets().size(), 8u);
  // Requests in ticks 1, 4, ..., 121: 40 launched.
  EXPECT_EQ(launched_bullets().size(), 40u);
  // Requests in ticks 1, 61, 121: 2 launched.
  EXPECT_EQ(launched_blasts().size(), 2u);
  // Supplies count requests, so each is one ahead of the launches: 9 against 8, 41 against 40 and
  // 3 against 2.
  EXPECT_EQ(pa_rockets_show, 20 - 9);
  EXPECT_EQ(pa_bullets_show, 250 - 41);
  EXPECT_EQ(pa_blasts_show, 5 - 3);
}

TEST_F(Weapons_test, AFighterDestroyedWithARequestUpLaunchesEveryTickUntilUsedUp) {
  hold(KEY_A);
  tick();
  // The key is up from here on, so the launches that follow come from the standing request alone.
  release_all_keys();
  fighter.modify_health(-150);
  // The request is already up, so the first of these ticks launches as well. The 25 ticks go past
  // the 20 rockets in the array.
  for (int t = 1; t <= 25; ++t) {
    tick();
    EXPECT_EQ(launched_rockets().size(), static_cast<size_t>(std::min(t, 20)));
  }
  // Every one from where the fighter was hit; the shown supply is not lowered for these.
  EXPECT_EQ(rockets[0].return_x(), 318);
  EXPECT_EQ(pa_rockets_show, 19);
}

// One munition launched from the fighter at (300, 415), then flown and parked tick by tick.
struct Flight {
  const char* name;
  // Rows climbed in each tick.
  int speed;
  // Flight limit in ticks. Rockets and bullets climb 8 * 60 = 480 rows, from 415 to -65; a sonic
  // blast climbs 5 * 25 = 125, from 446 to 321.
  int ticks;
  int launch_x;  // 0 for a sonic blast, which has no column
  int launch_y;
  // Where the destroy function puts the munition once its limit is reached; the row differs for
  // each kind.
  int parked_x;
  int parked_y;
};

TEST_F(Weapons_test, MunitionsFlyUpForAFixedTimeAndAreThenParked) {
  const Flight flights[] = {
      {"rocket", 8, 60, 318, 415, -100, 3000},
      {"bullet", 8, 60, 335, 415, -100, -100},
      {"sonic blast", 5, 25, 0, 446, 0, 1000},
  };
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.name);
    arm(20, 250, 5);
    fighter = Fighter(300, 415);
    request_all();
    check_pa_rocket(rockets.data(), &fighter);
    check_pa_bullet(bullets.data(), &fighter);
    check_pa_blast(blasts.data(), &fighter);
    // Where the munition of this kind is, and how far it has flown.
    const std::string name = f.name;
    // Gives column, row and phase as one value, so each comparison also shows that nothing else
    // changed. The blast's column is always 0 to match the table.
    const auto where = [&]() -> std::vector<int> {
      if (name == "rocket") {
        return {rockets[19].return_x(), rockets[19].return_y(), rockets[19].return_phase()};
      }
      if (name == "bullet") {
        return {bullets[249].return_x(), bullets[249].return_y(), bullets[249].return_phase()};
      }
      return {0, blasts[4].return_y(), blasts[4].return_phase()};
    };
    // All three kinds are moved and parked together, but only the kind named by this pass is
    // judged.
    const auto move = [&]() {
      move_pa_rocket(rockets.data());
      move_pa_bullet(bullets.data());
      move_pa_blasts(blasts.data());
    };
    const auto park = [&]() {
      destroy_pa_rocket(rockets.data());
      destroy_pa_bullet(bullets.data());
      destroy_pa_blast(blasts.data());
    };
    for (int t = 1; t <= f.ticks; ++t) {
      move();
      // The phase counts the ticks flown: a rocket is at row 407 with phase 1 after the first and
      // at 399 with phase 2 after the second.
      EXPECT_EQ(where(), (std::vector<int>{f.launch_x, f.launch_y - f.speed * t, t}));
      // Before the limit a parking call must change nothing. In the last tick it is left out, so
      // that the extra move below meets a munition at its limit but not yet parked.
      if (t < f.ticks) {
        park();
        EXPECT_EQ(where(), (std::vector<int>{f.launch_x, f.launch_y - f.speed * t, t}));
      }
    }
    // At its limit it flies no further; the next parking call moves it off the screen.
    move();
    EXPECT_EQ(where(), (std::vector<int>{f.launch_x, f.launch_y - f.speed * f.ticks, f.ticks}));
    park();
    EXPECT_EQ(where(), (std::vector<int>{f.parked_x, f.parked_y, f.ticks}));
    // The phase stays at its limit after parking, which keeps later moves from carrying the
    // munition away from its parked place.
    move();
    EXPECT_EQ(where(), (std::vector<int>{f.parked_x, f.parked_y, f.ticks}));
    // Every parking call parks it again, and it stays launched.
    rockets[19].set_rocket_position(1, 2);
    bullets[249].set_position(1, 2);
    blasts[4].set_position(2);
    park();
    EXPECT_EQ(where(), (std::vector<int>{f.parked_x, f.parked_y, f.ticks}));
    EXPECT_EQ(rockets[19].return_status(), 1);
    EXPECT_EQ(bullets[249].return_status(), 1);
    EXPECT_EQ(blasts[4].return_status(), 1);
  }
}

// The munitions at index 3 have a phase at their limit and would be parked if they were launched;
// those at index 4 have phase 0 and would be moved. Both have status 0 from arming, and that alone
// must hold them still.
TEST_F(Weapons_test, ArmedMunitionsAreNeitherMovedNorParked) {
  rockets[3].set_rocket_position(100, 100);
  rockets[3].set_phase(60);
  bullets[3].set_position(100, 100);
  bullets[3].set_phase(60);
  blasts[3].set_position(100);
  blasts[3].set_phase(25);
  rockets[4].set_rocket_position(100, 100);
  bullets[4].set_position(100, 100);
  blasts[4].set_position(100);
  for (int t = 0; t < 2; ++t) {
    move_pa_rocket(rockets.data());
    move_pa_bullet(bullets.data());
    move_pa_blasts(blasts.data());
    destroy_pa_rocket(rockets.data());
    destroy_pa_bullet(bullets.data());
    destroy_pa_blast(blasts.data());
  }
  // Nor does their own flight move them.
  rockets[4].pa_move();
  // The direct calls show that the check of the status lies in the flight of the munition itself
  // and not just in the loop over the array.
  bullets[4].pa_move();
  blasts[4].pa_move();
  for (int i : {3, 4}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rockets[i].return_y(), 100);
    EXPECT_EQ(rockets[i].return_x(), 100);
    EXPECT_EQ(bullets[i].return_y(), 100);
    EXPECT_EQ(bullets[i].return_x(), 100);
    EXPECT_EQ(blasts[i].return_y(), 100);
  }
  // The phase must stand still too, or a munition would lose flight time while waiting.
  EXPECT_EQ(rockets[4].return_phase(), 0);
}

// An enemy at (200, 200) has its centre at (241, 231). Offsets are from the enemy's centre to the
// munition's centre.
struct Offset {
  int dx, dy;
  bool strikes;
};
// Both limits are inclusive: 40 columns and 31 rows strike, 41 or 32 miss. The four corners strike
// as well, so the area is a rectangle and not a circle, and one axis out of range is enough to
// miss.
const Offset strike_offsets[] = {
    {0, 0, true},    {40, 31, true},    {-40, -31, true},  {40, -31, true}, {-40, 31, true},
    {41, 0, false},  {-41, 0, false},   {0, 32, false},    {0, -32, false}, {41, 31, false},
    {40, 32, false}, {-41, -31, false}, {-40, -32, false},
};

TEST_F(Weapons_test, RocketStrikesWithinFortyColumnsAndThirtyOneRows) {
  for (const Offset& o : strike_offsets) {
    SCOPED_TRACE(::testing::Message() << o.dx << ", " << o.dy);
    arm(2, 1, 1);
    enemies = {enemy_at(200, 200, 120)};
    // A rocket's centre lies 19 columns and 17 rows from its corner, so the corner is found by
    // subtracting these from the wanted centre.
    rockets[1] = rocket_at(241 + o.dx - 19, 231 + o.dy - 17);
    rocket_hit(rockets.data(), enemies.data(), 1);
    // A rocket takes 50: 120 - 50 = 70.
    EXPECT_EQ(enemies[0].return_health(), o.strikes ? 70 : 120);
    EXPECT_EQ(rockets[1].return_hit(), o.strikes);
    // A struck rocket stays where it is and flies on in its explosion.
    EXPECT_EQ(rockets[1].return_x(), 241 + o.dx - 19);
    EXPECT_EQ(rockets[1].return_y(), 231 + o.dy - 17);
  }
}

TEST_F(Weapons_test, BulletStrikesWithinFortyColumnsAndThirtyOneRows) {
  for (const Offset& o : strike_offsets) {
    SCOPED_TRACE(::testing::Message() << o.dx << ", " << o.dy);
    arm(1, 2, 1);
    enemies = {enemy_at(200, 200, 120)};
    // A bullet's centre lies two columns and two rows from its corner.
    bullets[1] = bullet_at(241 + o.dx - 2, 231 + o.dy - 2);
    bullet_hit(bullets.data(), enemies.data(), 1);
    // A bullet takes 5. Unlike a rocket, it is moved away at once, to row 3000, which is not the
    // row of -100 where a bullet that has flown its full time is parked.
    EXPECT_EQ(enemies[0].return_health(), o.strikes ? 115 : 120);
    EXPECT_EQ(bullets[1].return_x(), o.strikes ? -100 : 241 + o.dx - 2);
    EXPECT_EQ(bullets[1].return_y(), o.strikes ? 3000 : 231 + o.dy - 2);
    EXPECT_EQ(bullets[1].return_status(), 1);
  }
}

// A blast has no column, so only the distance between its row and the enemy's centre row counts,
// with 5 still striking. It takes 40 from the enemy and stays where it is.
TEST_F(Weapons_test, SonicBlastStrikesWithinFiveRowsAtAnyColumn) {
  const struct {
    int dy;
    bool strikes;
  } rows[] = {{0, true}, {5, true}, {-5, true}, {6, false}, {-6, false}};
  for (const auto& r : rows) {
    // The columns reach far beyond both sides of the fighter's range, to show that the column
    // plays no part.
    for (int column : {-300, 0, 200, 600, 2000}) {
      SCOPED_TRACE(::testing::Message() << "row offset " << r.dy << ", column " << column);
      arm(1, 1, 2);
      enemies = {enemy_at(column, 200, 120)};
      blasts[1] = blast_at(231 + r.dy);
      blast_hit(blasts.data(), enemies.data(), 1);
      EXPECT_EQ(enemies[0].return_health(), r.strikes ? 80 : 120);
      EXPECT_EQ(blasts[1].return_y(), 231 + r.dy);
      EXPECT_EQ(blasts[1].return_status(), 1);
    }
  }
}

TEST_F(Weapons_test, ArmedMunitionsStrikeNothing) {
  arm(1, 1, 1);
  enemies = {enemy_at(200, 200, 120)};
  // All three munitions are centred exactly on the enemy, as 222 + 19 = 241 and 214 + 17 = 231 for
  // the rocket, so only the status of 0 set afterwards can prevent the strike.
  rockets[0] = rocket_at(222, 214);
  rockets[0].set_status(0);
  bullets[0] = bullet_at(239, 229);
  bullets[0].set_status(0);
  blasts[0] = blast_at(231);
  blasts[0].set_status(0);
  rocket_hit(rockets.data(), enemies.data(), 1);
  bullet_hit(bullets.data(), enemies.data(), 1);
  blast_hit(blasts.data(), enemies.data(), 1);
  EXPECT_EQ(enemies[0].return_health(), 120);
  EXPECT_FALSE(rockets[0].return_hit());
}

TEST_F(Weapons_test, ARocketStrikesOneEnemyOnlyInAnyGroup) {
  arm(1, 1, 1);
  // The centres of all three enemies are within reach of the rocket, so only its hit flag can
  // spare the second enemy and the second group. The enemy with the lower index is struck.
  std::vector<Enemy> first = {enemy_at(200, 200, 120), enemy_at(205, 200, 120)};
  std::vector<Enemy> second = {enemy_at(200, 205, 120)};
  rockets[0] = rocket_at(222, 214);
  rocket_hit(rockets.data(), first.data(), 2);
  rocket_hit(rockets.data(), second.data(), 1);
  EXPECT_EQ(first[0].return_health(), 70);
  EXPECT_EQ(first[1].return_health(), 120);
  EXPECT_EQ(second[0].return_health(), 120);
  // Flying on in its explosion, it strikes no more.
  rockets[0].pa_move();
  // The struck rocket has moved up 8 rows to 206 and is still in reach of both enemies, so the
  // flag must last beyond the tick of the strike.
  rocket_hit(rockets.data(), first.data(), 2);
  EXPECT_EQ(first[0].return_health(), 70);
  EXPECT_EQ(rockets[0].return_y(), 206);
}

TEST_F(Weapons_test, TwoRocketsOnOneEnemyInOneTickBothExplode) {
  arm(2, 1, 1);
  enemies = {enemy_at(200, 200, 120)};
  rockets[0] = rocket_at(222, 214);
  // Its centre is (249, 237), 8 columns and 6 rows off the enemy's, so both rockets strike and 120
  // - 50 - 50 leaves 20.
  rockets[1] = rocket_at(230, 220);
  rocket_hit(rockets.data(), enemies.data(), 1);
  EXPECT_EQ(enemies[0].return_health(), 20);
  EXPECT_TRUE(rockets[0].return_hit());
  EXPECT_TRUE(rockets[1].return_hit());
}

// Here the bullet is spared a second strike by being moved: after the first it lies at (-100,
// 3000), out of reach of these enemies. An enemy waiting at that place would still be struck.
TEST_F(Weapons_test, ABulletStrikesOneEnemyOnly) {
  arm(1, 1, 1);
  std::vector<Enemy> first = {enemy_at(200, 200, 120), enemy_at(205, 200, 120)};
  std::vector<Enemy> second = {enemy_at(200, 205, 120)};
  bullets[0] = bullet_at(239, 229);
  bullet_hit(bullets.data(), first.data(), 2);
  bullet_hit(bullets.data(), second.data(), 1);
  bullet_hit(bullets.data(), first.data(), 2);
  EXPECT_EQ(first[0].return_health(), 115);
  EXPECT_EQ(first[1].return_health(), 120);
  EXPECT_EQ(second[0].return_health(), 120);
}

// Munitions in heaps, as they wait late in a mission: each one is tested for itself, whatever
// the ones before it at the same place did. Enemy A waits at (200, 200); enemy B on the place
// where a struck bullet is parked, so that a bullet striking A goes on to strike B.
TEST_F(Weapons_test, EveryMunitionOfAHeapStrikesWhatWaitsThere) {
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> bullets;  // in index order
    int a_health;
    int b_health;
  } cases[] = {
      {"a heap on A", {{239, 229}, {239, 229}, {239, 229}}, 105, 105},
      {"a heap missing, then one on A", {{-100, -100}, {-100, -100}, {239, 229}}, 115, 115},
      {"one on A, then a heap parked where B waits",
       {{239, 229}, {-100, 3000}, {-100, 3000}},
       115,
       105},
      {"a heap missing between two on A", {{239, 229}, {5, 5}, {5, 5}, {239, 229}}, 110, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The length must follow the number of bullets in the case, since bullet_hit walks the global
    // length.
    arm(1, static_cast<int32_t>(c.bullets.size()), 1);
    for (size_t i = 0; i < c.bullets.size(); ++i) {
      bullets[i] = bullet_at(c.bullets[i].first, c.bullets[i].second);
    }
    // The centre of a struck bullet is (-98, 3002), so B's corner is placed at (-139, 2971) to
    // give B the same centre.
    enemies = {enemy_at(200, 200, 120), enemy_at(-100 + 2 - 41, 3000 + 2 - 31, 120)};
    // Each bullet on A takes 5 from A, is moved to B and takes 5 from B in the same call, because
    // A comes first in the array. Three bullets on A therefore leave both at 105; one on A with
    // two already at B leaves A at 115 and B at 105.
    bullet_hit(bullets.data(), enemies.data(), 2);
    EXPECT_EQ(enemies[0].return_health(), c.a_health);
    EXPECT_EQ(enemies[1].return_health(), c.b_health);
  }
  // Rockets alike: a heap of them that missed, and one after it on A.
  arm(3, 1, 1);
  enemies = {enemy_at(200, 200, 120)};
  // No enemy waits at this place now; these two share it and miss, and the third must still be
  // tested.
  rockets[0] = rocket_at(-100, 3000);
  rockets[1] = rocket_at(-100, 3000);
  rockets[2] = rocket_at(222, 214);
  rocket_hit(rockets.data(), enemies.data(), 1);
  EXPECT_EQ(enemies[0].return_health(), 70);
  EXPECT_FALSE(rockets[1].return_hit());
  EXPECT_TRUE(rockets[2].return_hit());
}

TEST_F(Weapons_test, ASonicBlastStrikesEveryEnemyInItsBandInEveryTick) {
  arm(1, 1, 1);
  // The centre rows are 231, 235 and 237. Against a blast at 231 the first two are 0 and 4 rows
  // off and are struck, while the third is 6 off and is missed.
  enemies = {enemy_at(20, 200, 120), enemy_at(500, 204, 120), enemy_at(300, 206, 120)};
  blasts[0] = blast_at(231);
  blast_hit(blasts.data(), enemies.data(), 3);
  // A blast keeps no record of what it struck, so the second call strikes again: 120 - 40 - 40 =
  // 40.
  blast_hit(blasts.data(), enemies.data(), 3);
  EXPECT_EQ(enemies[0].return_health(), 40);
  EXPECT_EQ(enemies[1].return_health(), 40);
  EXPECT_EQ(enemies[2].return_health(), 120);
  EXPECT_EQ(blasts[0].return_y(), 231);
  EXPECT_EQ(blasts[0].return_phase(), 0);
}

// An enemy's health has no floor at zero, unlike the fighter's: 0, -5, -10 and, after the blast,
// -50. The points are zero from the construction of the fixture's fighter and must stay so, as the
// hit functions leave counting alone.
TEST_F(Weapons_test, WrecksTakeFurtherStrikesAndNoPointsAreCounted) {
  arm(1, 2, 1);
  enemies = {enemy_at(200, 200, 50)};
  rockets[0] = rocket_at(222, 214);
  rocket_hit(rockets.data(), enemies.data(), 1);
  EXPECT_EQ(enemies[0].return_health(), 0);
  EXPECT_TRUE(enemies[0].fighter_destroyed());
  bullets[1] = bullet_at(239, 229);
  bullet_hit(bullets.data(), enemies.data(), 1);
  EXPECT_EQ(enemies[0].return_health(), -5);
  // The other bullet is used for the second strike because the first has been moved away by its
  // own.
  bullets[0] = bullet_at(239, 229);
  bullet_hit(bullets.data(), enemies.data(), 1);
  EXPECT_EQ(enemies[0].return_health(), -10);
  blasts[0] = blast_at(231);
  blast_hit(blasts.data(), enemies.data(), 1);
  EXPECT_EQ(enemies[0].return_health(), -50);
  EXPECT_EQ(points, 0);
}

// Two blasts are launched and at their limit, and the third stays armed and strikes nothing. Being
// parked does not disarm a blast, so an enemy whose centre row comes within 5 of 1000 is struck by
// both: 120 - 2 * 40 = 40.
TEST_F(Weapons_test, SpentSonicBlastsStillStrikeAtRow1000) {
  arm(1, 1, 3);
  blasts[0] = blast_at(1000);
  blasts[0].set_phase(25);
  blasts[1] = blast_at(1000);
  blasts[1].set_phase(25);
  // Enemies under the third pattern go on down past the screen.
  const struct {
    int y;
    int health;
  } cases[] = {{963, 120}, {964, 40}, {969, 40}, {974, 40}, {975, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    // The centre is 31 rows below the corner: a corner at 964 gives 995 and one at 974 gives 1005,
    // the two ends of the band, while 963 and 975 are one row outside.
    enemies = {enemy_at(300, c.y, 120)};
    destroy_pa_blast(blasts.data());
    blast_hit(blasts.data(), enemies.data(), 1);
    EXPECT_EQ(enemies[0].return_health(), c.health);
  }
}

}  // namespace

namespace {

// Blasts waiting at one row strike what waits there, each of them; a blast at another row
// between them strikes only what its own row reaches. Enemy A's centre is on row 231, B's on
// row 1000.
TEST_F(Weapons_test, EveryBlastStrikesWhatItsOwnRowReaches) {
  const struct {
    std::vector<int> rows;  // in index order
    int a_health;
    int b_health;
  } cases[] = {
      {{1000, 1000, 1000}, 400, 280}, {{1000, 231, 1000}, 360, 320}, {{231, 1000, 231}, 320, 360},
      {{229, 231, 236}, 280, 400},    {{237, 1000, 1006}, 400, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows[0] * 1000000 + c.rows[1] * 1000 + c.rows[2]);
    arm(1, 1, static_cast<int32_t>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
      blasts[i] = blast_at(c.rows[i]);
    }
    enemies = {enemy_at(100, 231 - 31, 400), enemy_at(300, 1000 - 31, 400)};
    blast_hit(blasts.data(), enemies.data(), 2);
    EXPECT_EQ(enemies[0].return_health(), c.a_health);
    EXPECT_EQ(enemies[1].return_health(), c.b_health);
  }
}

}  // namespace

namespace {

// The bullets' pass over every group gives what bullet_hit gives group after group: the same
// energies and the same bullets parked, with bullets in heaps, enemies waiting in them (where
// struck bullets are parked too, so that a bullet struck in one group strikes again in the
// next) and bullets and enemies crowding one small patch.
TEST_F(Weapons_test, TheBulletsPassOverEveryGroupIsBulletHitGroupAfterGroup) {
  const auto place = [](int& x, int& y) {
    const int heaps[][2] = {{-100, -100}, {-100, 3000}, {239, 229}, {5, 5}};
    if (std::rand() % 2 == 0) {
      const auto& heap = heaps[std::rand() % 4];
      x = heap[0];
      y = heap[1];
    } else {
      x = 150 + std::rand() % 120;
      y = 150 + std::rand() % 120;
    }
  };
  for (int trial = 0; trial < 500; ++trial) {
    SCOPED_TRACE(trial);
    arm(1, 1 + std::rand() % 60, 1);
    for (Bullet& bullet : bullets) {
      int x = 0;
      int y = 0;
      place(x, y);
      bullet = bullet_at(x, y);
      bullet.set_status(std::rand() % 5 != 0 ? 1 : 0);
    }
    std::vector<std::vector<Enemy>> groups(1 + static_cast<size_t>(std::rand() % 5));
    for (std::vector<Enemy>& group : groups) {
      group.resize(static_cast<size_t>(std::rand() % 8));
      for (Enemy& enemy : group) {
        int x = 0;
        int y = 0;
        place(x, y);
        // An enemy whose centre is on the bullet's centre at that place.
        enemy = enemy_at(x + 2 - 41 + std::rand() % 3, y + 2 - 31 + std::rand() % 3, 100);
      }
    }
    std::vector<Bullet> one_by_one = bullets;
    std::vector<std::vector<Enemy>> struck_one_by_one = groups;
    for (std::vector<Enemy>& group : struck_one_by_one) {
      bullet_hit(one_by_one.data(), group.data(), static_cast<int>(group.size()));
    }
    std::vector<Enemy*> arrays;
    std::vector<int> counts;
    for (std::vector<Enemy>& group : groups) {
      arrays.push_back(group.data());
      counts.push_back(static_cast<int>(group.size()));
    }
    bullet_hit_groups(bullets.data(), arrays.data(), counts.data(),
                      static_cast<int>(groups.size()));
    for (size_t i = 0; i < bullets.size(); ++i) {
      ASSERT_EQ(bullets[i].return_x(), one_by_one[i].return_x()) << "bullet " << i;
      ASSERT_EQ(bullets[i].return_y(), one_by_one[i].return_y()) << "bullet " << i;
    }
    for (size_t g = 0; g < groups.size(); ++g) {
      for (size_t j = 0; j < groups[g].size(); ++j) {
        ASSERT_EQ(groups[g][j].return_health(), struck_one_by_one[g][j].return_health())
            << "group " << g << " enemy " << j;
      }
    }
  }
}

}  // namespace
