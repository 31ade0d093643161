#include "battle/collisions.h"

#include <cstdlib>
#include <vector>

#include "battle/fighter.h"
#include "battle/rules.h"
#include "battle_fixture.h"

namespace {

// The player's three arrays, one of each munition, against one enemy rocket pool.
class Collisions_test : public Battle_test {
 protected:
  // The munitions start at -1000, far from the enemy rockets the tests place around 200, so a test
  // need only position the munition it is about.
  Collisions_test() {
    pa_rockets_number = pa_bullets_number = pa_blasts_number = 1;
    player_rockets = {rocket_at(-1000, -1000)};
    bullets = {bullet_at(-1000, -1000)};
    blasts = {blast_at(-1000)};
  }

  // Only the enemy rocket count is an argument. A test that changes the size of a player's vector
  // must also set its pa_ global, or the game reads the wrong number of elements.
  void collide() {
    weapon_collisions(player_rockets.data(), enemy_rockets.data(), bullets.data(), blasts.data(),
                      static_cast<int>(enemy_rockets.size()));
  }

  std::vector<Rocket> player_rockets;
  std::vector<Rocket> enemy_rockets;
  std::vector<Bullet> bullets;
  std::vector<Sonic_blast> blasts;
};

// Offsets from an enemy rocket's centre to the player's munition's centre.
const struct {
  // The reach is a square, tested per axis: (7, 7) meets, but (8, 7) fails on the column alone.
  int dx, dy;
  bool meet;
} meeting_offsets[] = {
    {0, 0, true},  {7, 7, true},   {-7, -7, true}, {7, -7, true},  {-7, 7, true},
    {8, 0, false}, {-8, 0, false}, {0, 8, false},  {0, -8, false}, {8, 7, false},
};

TEST_F(Collisions_test, APlayersRocketAndAnEnemyRocketMeetWithinSevenAndSeven) {
  for (const auto& o : meeting_offsets) {
    SCOPED_TRACE(::testing::Message() << o.dx << ", " << o.dy);
    // The enemy rocket's centre is (219, 217).
    enemy_rockets = {rocket_at(200, 200)};
    // Both objects are rockets with the same distance from corner to centre, so an offset between
    // corners is also the offset between centres.
    player_rockets = {rocket_at(200 + o.dx, 200 + o.dy)};
    collide();
    EXPECT_EQ(enemy_rockets[0].return_hit(), o.meet);
    // The player's rocket vanishes without exploding.
    EXPECT_EQ(player_rockets[0].return_x(), o.meet ? -200 : 200 + o.dx);
    EXPECT_EQ(player_rockets[0].return_y(), o.meet ? -200 : 200 + o.dy);
    EXPECT_FALSE(player_rockets[0].return_hit());
    // A spent rocket is moved away but keeps status 1, so it still counts as launched at its new
    // place.
    EXPECT_EQ(player_rockets[0].return_status(), 1);
    EXPECT_EQ(enemy_rockets[0].return_x(), 200) << "the enemy rocket explodes where it is";
  }
}

TEST_F(Collisions_test, ABulletAndAnEnemyRocketMeetWithinSevenAndSeven) {
  for (const auto& o : meeting_offsets) {
    SCOPED_TRACE(::testing::Message() << o.dx << ", " << o.dy);
    enemy_rockets = {rocket_at(200, 200)};
    // A bullet's centre is (x + 2, y + 2).
    bullets = {bullet_at(217 + o.dx, 215 + o.dy)};
    collide();
    EXPECT_EQ(enemy_rockets[0].return_hit(), o.meet);
    EXPECT_EQ(bullets[0].return_x(), o.meet ? -200 : 217 + o.dx);
    EXPECT_EQ(bullets[0].return_y(), o.meet ? -200 : 215 + o.dy);
    EXPECT_EQ(bullets[0].return_status(), 1);
  }
}

TEST_F(Collisions_test, ARocketOrBulletStopsAtTheFirstEnemyRocketItMeets) {
  enemy_rockets = {rocket_at(300, 100), rocket_at(200, 200), rocket_at(202, 202)};
  // This rocket is one column and one row from both the second and the third enemy rocket. Meeting
  // the second moves it to (-200, -200), out of reach of the third.
  player_rockets = {rocket_at(201, 201)};
  collide();
  EXPECT_FALSE(enemy_rockets[0].return_hit());
  EXPECT_TRUE(enemy_rockets[1].return_hit());
  EXPECT_FALSE(enemy_rockets[2].return_hit());

  enemy_rockets = {rocket_at(200, 200), rocket_at(202, 202)};
  player_rockets = {rocket_at(-1000, -1000)};
  // The bullet's centre is (220, 218), between enemy centres (219, 217) and (221, 219). Both are
  // in reach, and the lower index wins.
  bullets = {bullet_at(218, 216)};
  collide();
  EXPECT_TRUE(enemy_rockets[0].return_hit());
  EXPECT_FALSE(enemy_rockets[1].return_hit());
}

TEST_F(Collisions_test, AnExplodingEnemyRocketStillStopsMunitions) {
  enemy_rockets = {rocket_at(200, 200)};
  // The hit flag leaves the status at 1, and the status decides whether a rocket can be met.
  enemy_rockets[0].set_hit(true);
  player_rockets = {rocket_at(203, 203)};
  bullets = {bullet_at(217, 215)};
  collide();
  EXPECT_EQ(player_rockets[0].return_x(), -200);
  EXPECT_EQ(bullets[0].return_x(), -200);
}

TEST_F(Collisions_test, OnlyLaunchedMunitionsAndRocketsMeet) {
  enemy_rockets = {rocket_at(200, 200)};
  enemy_rockets[0].set_status(0);
  player_rockets = {rocket_at(200, 200)};
  bullets = {bullet_at(217, 215)};
  // Row 217 is the enemy rocket's centre row, so all three munitions overlap it and only its
  // status 0 keeps them from meeting.
  blasts = {blast_at(217)};
  collide();
  EXPECT_FALSE(enemy_rockets[0].return_hit());
  EXPECT_EQ(player_rockets[0].return_x(), 200);
  EXPECT_EQ(bullets[0].return_x(), 217);

  // Now the roles are swapped: the enemy rocket is launched and the munitions are not.
  enemy_rockets[0].set_status(1);
  player_rockets[0].set_status(0);
  bullets[0].set_status(0);
  blasts[0].set_status(0);
  collide();
  EXPECT_FALSE(enemy_rockets[0].return_hit());
}

TEST_F(Collisions_test, ASonicBlastExplodesEveryEnemyRocketInItsBandAndSweepsOn) {
  // Enemy rocket centre rows are y + 17; the blast is at row 300.
  const struct {
    int dy;
    bool meet;
  } rows[] = {{0, true}, {9, true}, {-9, true}, {10, false}, {-10, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.dy);
    // The three columns lie left of, on and right of the screen, since a blast compares rows only.
    enemy_rockets = {rocket_at(-100, 283 + r.dy), rocket_at(300, 283 + r.dy),
                     rocket_at(900, 283 + r.dy)};
    blasts = {blast_at(300)};
    collide();
    for (const Rocket& rocket : enemy_rockets) {
      EXPECT_EQ(rocket.return_hit(), r.meet) << "at any column";
    }
    // Unlike a rocket or bullet, a blast is not used up: it keeps its row, status and phase, and
    // so can strike several rockets in one call.
    EXPECT_EQ(blasts[0].return_y(), 300);
    EXPECT_EQ(blasts[0].return_status(), 1);
    EXPECT_EQ(blasts[0].return_phase(), 0);
  }
}

TEST_F(Collisions_test, TheArraysAreAsLongAsTheGlobalsSay) {
  pa_rockets_number = 2;
  pa_bullets_number = 2;
  pa_blasts_number = 0;
  enemy_rockets = {rocket_at(200, 200), rocket_at(400, 200)};
  // The munitions in reach sit at index 1, so a loop that stopped after one element would miss
  // them.
  player_rockets = {rocket_at(-1000, -1000), rocket_at(200, 200)};
  bullets = {bullet_at(-1000, -1000), bullet_at(417, 215)};
  blasts = {blast_at(217)};
  collide();
  EXPECT_EQ(player_rockets[1].return_x(), -200);
  EXPECT_EQ(bullets[1].return_x(), -200);
  EXPECT_TRUE(enemy_rockets[0].return_hit());
  EXPECT_TRUE(enemy_rockets[1].return_hit());
}

class Ramming_test : public Battle_test {
 protected:
  Fighter fighter{300, 415};  // centre (341, 446)
};

TEST_F(Ramming_test, AnEnemyAndTheFighterCollideWithinTwentyNineAndTwentyNine) {
  const struct {
    int dx, dy;
    bool collide;
  } cases[] = {
      {0, 0, true},    {29, 29, true}, {-29, -29, true}, {29, -29, true}, {30, 0, false},
      {-30, 0, false}, {0, 30, false}, {0, -30, false},  {30, 29, false}, {29, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
    // A ram leaves the fighter at 0, so each case needs a new one.
    fighter = Fighter(300, 415);
    // An enemy's centre lies 41 columns and 31 rows from its corner, just like the fighter's, so
    // corner offsets equal centre offsets here too.
    std::vector<Enemy> group = {enemy_at(300 + c.dx, 415 + c.dy, 250)};
    vehicles_collisions(group.data(), &fighter, 1);
    // One ram takes 200 from the enemy, 250 to 50, and all 150 from the fighter.
    EXPECT_EQ(group[0].return_health(), c.collide ? 50 : 250);
    EXPECT_EQ(fighter.return_health(), c.collide ? 0 : 150);
  }
}

TEST_F(Ramming_test, OverlappingForThreeTicksCostsTheEnemySixHundred) {
  std::vector<Enemy> group = {enemy_at(310, 420, 200), enemy_at(100, 100, 200)};
  for (int t = 0; t < 3; ++t) {
    // Each call in which the two overlap costs the enemy another 200, 200 - 3 * 200 = -400, while
    // the fighter's health stops at 0. The second enemy is out of reach and keeps its 200.
    vehicles_collisions(group.data(), &fighter, 2);
    EXPECT_EQ(fighter.return_health(), 0);
  }
  EXPECT_EQ(group[0].return_health(), -400);
  EXPECT_EQ(group[1].return_health(), 200);
}

TEST_F(Ramming_test, EveryMemberInReachRamsAndWrecksStillDestroy) {
  std::vector<Enemy> group = {enemy_at(300, 415, 50), enemy_at(290, 400, 50)};
  // This makes the first member a wreck with health 0. It still rams and drops to -200, while the
  // second goes from 50 to -150.
  group[0].modify_health(-50);
  difficulty = 1;
  vehicles_collisions(group.data(), &fighter, 2);
  EXPECT_EQ(fighter.return_health(), 0);
  EXPECT_TRUE(fighter.fighter_destroyed());
  EXPECT_EQ(group[0].return_health(), -200);
  EXPECT_EQ(group[1].return_health(), -150);
}

}  // namespace

namespace {

// The rule written the plain way, every pair tested in index order, to hold the game's faster
// weapon_collisions to.
template <typename Munition>
void plain_meetings(Munition* munitions, int munition_count, Rocket* enemy_rockets, int count) {
  // There is no break after a meeting. The munition goes on from its new place, so an enemy rocket
  // of higher index lying near that place is hit as well, while one of lower index is not. The
  // faster version has to reproduce this dependence on index order.
  for (int m = 0; m < munition_count; ++m) {
    if (munitions[m].return_status() != 1) {
      continue;
    }
    for (int e = 0; e < count; ++e) {
      if (enemy_rockets[e].return_status() == 1 &&
          centres_within(munitions[m], enemy_rockets[e], meeting_reach)) {
        // The move must come before the next pair is tested, because it changes the centre that
        // the remaining enemy rockets are compared with.
        munitions[m].set_position(met_munition_place.x, met_munition_place.y);
        enemy_rockets[e].set_hit(true);
      }
    }
  }
}

void plain_weapon_collisions(Rocket* player_rockets, Rocket* enemy_rockets, Bullet* bullets,
                             Sonic_blast* blasts, int count) {
  plain_meetings(player_rockets, pa_rockets_number, enemy_rockets, count);
  plain_meetings(bullets, pa_bullets_number, enemy_rockets, count);
  for (int b = 0; b < pa_blasts_number; ++b) {
    for (int e = 0; e < count; ++e) {
      // Only rows are compared and the blast is not moved, so the order of the enemy rockets does
      // not matter here.
      if (blasts[b].return_status() == 1 && enemy_rockets[e].return_status() == 1 &&
          distance(blasts[b].return_y(), enemy_rockets[e].return_y_center()) <=
              blast_meeting_rows) {
        enemy_rockets[e].set_hit(true);
      }
    }
  }
}

// A place for a random object: mostly the heaps where the game parks things, else somewhere in a
// small patch of the screen where many objects meet.
void random_place(int& x, int& y) {
  // The last two heaps line up centres with munitions parked at (-200, -200). An enemy rocket at
  // (-217, -215) has its centre at (-198, -198), that of a parked bullet; a bullet at (-183, -185)
  // has its centre at (-181, -183), that of a parked rocket.
  static const Parking_place heaps[] = {{-200, -200}, {-300, -300}, {-100, 3000},
                                        {-100, -100}, {-217, -215}, {-183, -185}};
  if (std::rand() % 2 == 0) {
    const Parking_place& heap = heaps[std::rand() % 6];
    // The shift of -1, 0 or 1 keeps objects of one heap in reach of each other without making them
    // all coincide.
    x = heap.x + std::rand() % 3 - 1;
    y = heap.y + std::rand() % 3 - 1;
  } else {
    x = 100 + std::rand() % 40;
    y = 100 + std::rand() % 40;
  }
}

template <typename Munition>
void scatter(std::vector<Munition>& munitions) {
  for (Munition& munition : munitions) {
    // About one object in four stays unlaunched, so that skipping by status is exercised among
    // objects that overlap.
    munition.set_status(std::rand() % 4 != 0 ? 1 : 0);
    int x = 0;
    int y = 0;
    random_place(x, y);
    munition.set_position(x, y);
  }
}

bool same(const Rocket& a, const Rocket& b) {
  return a.return_x() == b.return_x() && a.return_y() == b.return_y() &&
         a.return_hit() == b.return_hit();
}
bool same(const Bullet& a, const Bullet& b) {
  return a.return_x() == b.return_x() && a.return_y() == b.return_y();
}

TEST_F(Collisions_test, MeetingsAreThoseOfTestingEveryPairInOrder) {
  // The fixture seeds the generator with 1, so a failing trial, named by the trace, comes up again
  // when the test is rerun with the same library.
  for (int trial = 0; trial < 3000; ++trial) {
    SCOPED_TRACE(trial);
    // The counts start from 0, so empty arrays occur: 0 to 11 rockets, 0 to 29 bullets, 0 to 2
    // blasts and 0 to 59 enemy rockets.
    pa_rockets_number = std::rand() % 12;
    pa_bullets_number = std::rand() % 30;
    pa_blasts_number = std::rand() % 3;
    std::vector<Rocket> rockets(static_cast<size_t>(pa_rockets_number));
    std::vector<Bullet> bullet_array(static_cast<size_t>(pa_bullets_number));
    std::vector<Sonic_blast> blast_array(static_cast<size_t>(pa_blasts_number));
    std::vector<Rocket> pool(static_cast<size_t>(std::rand() % 60));
    scatter(rockets);
    scatter(bullet_array);
    scatter(pool);
    for (Rocket& rocket : pool) {
      rocket.set_hit(std::rand() % 5 == 0);
    }
    for (Sonic_blast& blast : blast_array) {
      blast.set_status(std::rand() % 2);
      // Row 1000 is out of reach of every place random_place gives, while rows 90 to 149 overlap
      // the patch, where enemy centre rows run from 117 to 156.
      blast.set_position(std::rand() % 2 == 0 ? 1000 : 90 + std::rand() % 60);
    }
    // The copies must be taken before the first call, since both versions move munitions and set
    // hit flags in place.
    auto plain_rockets = rockets;
    auto plain_bullets = bullet_array;
    auto plain_pool = pool;
    const int count = static_cast<int>(pool.size());
    weapon_collisions(rockets.data(), pool.data(), bullet_array.data(), blast_array.data(), count);
    plain_weapon_collisions(plain_rockets.data(), plain_pool.data(), plain_bullets.data(),
                            blast_array.data(), count);
    for (size_t i = 0; i < pool.size(); ++i) {
      ASSERT_TRUE(same(pool[i], plain_pool[i])) << "enemy rocket " << i;
    }
    for (size_t i = 0; i < rockets.size(); ++i) {
      ASSERT_TRUE(same(rockets[i], plain_rockets[i])) << "player's rocket " << i;
    }
    for (size_t i = 0; i < bullet_array.size(); ++i) {
      ASSERT_TRUE(same(bullet_array[i], plain_bullets[i])) << "bullet " << i;
    }
  }
}

}  // namespace

namespace {

// The pool's order is kept from tick to tick: tick after tick on the same pool, with rockets
// launched, moving, parked in heaps and the pool armed again, the meetings stay those of the
// plain rule, as do those of two pools taking turns.
TEST_F(Collisions_test, MeetingsStayThoseOfTestingEveryPairTickAfterTick) {
  std::vector<Rocket> pools[2] = {std::vector<Rocket>(80), std::vector<Rocket>(50)};
  for (std::vector<Rocket>& pool : pools) {
    for (Rocket& rocket : pool) {
      rocket.set_status(0);
      rocket.set_hit(false);
      rocket.set_position(0, 0);
    }
  }
  for (int tick = 0; tick < 600; ++tick) {
    SCOPED_TRACE(tick);
    std::vector<Rocket>& pool = pools[tick % 2];
    if (tick % 250 == 249) {
      for (Rocket& rocket : pool) {
        rocket.set_status(0);
      }
    }
    for (Rocket& rocket : pool) {
      if (rocket.return_status() != 1) {
        rocket.set_status(std::rand() % 10 == 0 ? 1 : 0);
        int x = 0;
        int y = 0;
        random_place(x, y);
        rocket.set_position(x, y);
      } else if (std::rand() % 8 == 0) {
        int x = 0;
        int y = 0;
        random_place(x, y);
        rocket.set_position(x, y);
      } else {
        rocket.set_position(rocket.return_x() + std::rand() % 3 - 1, rocket.return_y() + 4);
      }
      rocket.set_hit(std::rand() % 5 == 0);
    }
    pa_rockets_number = 8;
    pa_bullets_number = 20;
    pa_blasts_number = 1;
    std::vector<Rocket> rockets(8);
    std::vector<Bullet> bullet_array(20);
    std::vector<Sonic_blast> blast_array(1);
    scatter(rockets);
    scatter(bullet_array);
    blast_array[0].set_status(std::rand() % 2);
    blast_array[0].set_position(90 + std::rand() % 60);
    auto plain_rockets = rockets;
    auto plain_bullets = bullet_array;
    auto plain_pool = pool;
    const int count = static_cast<int>(pool.size());
    weapon_collisions(rockets.data(), pool.data(), bullet_array.data(), blast_array.data(), count);
    plain_weapon_collisions(plain_rockets.data(), plain_pool.data(), plain_bullets.data(),
                            blast_array.data(), count);
    for (size_t i = 0; i < pool.size(); ++i) {
      ASSERT_TRUE(same(pool[i], plain_pool[i])) << "enemy rocket " << i;
    }
    for (size_t i = 0; i < rockets.size(); ++i) {
      ASSERT_TRUE(same(rockets[i], plain_rockets[i])) << "player's rocket " << i;
    }
    for (size_t i = 0; i < bullet_array.size(); ++i) {
      ASSERT_TRUE(same(bullet_array[i], plain_bullets[i])) << "bullet " << i;
    }
  }
}

}  // namespace
