#include "battle/enemy.h"

#include <vector>

#include "battle_fixture.h"

namespace {

class Enemy_test : public Battle_test {};

// An enemy at (x, y) whose zigzag starts at `phase` (0..79): the generator is seeded so that
// init's draw gives that phase.
Enemy enemy_in_phase(int phase, int x, int y, int health = 50) {
  for (unsigned seed = 1;; ++seed) {
    std::srand(seed);
    if (std::rand() % 80 == phase) {
      std::srand(seed);
      return enemy_at(x, y, health);
    }
  }
}

TEST_F(Enemy_test, InitDrawsTheZigzagPhaseAndGroupsDrawInIndexOrder) {
  BITMAP* const picture = create_bitmap(83, 63);
  std::vector<Enemy> group(30);
  for (Enemy& enemy : group) {
    enemy.set_explosion_phase(9);  // a wreck of an earlier flight
  }
  const Replayed_draws draws(77);
  set_enemy_fighters(group.data(), picture, 30, 70);
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(group[i].return_move_phase(), draws[i] % 80);
    EXPECT_EQ(group[i].return_health(), 70);
    EXPECT_EQ(group[i].return_explosion_phase(), 0);
    EXPECT_EQ(group[i].return_picture(), picture);
    EXPECT_FALSE(group[i].fighter_destroyed());
  }
  EXPECT_EQ(std::rand(), draws[30]) << "one draw per enemy, no more";
  destroy_bitmap(picture);
}

TEST_F(Enemy_test, CentreEnergyAndFlyingAway) {
  Enemy enemy = enemy_at(100, 520, 50);
  EXPECT_EQ(enemy.return_x_center(), 141);
  EXPECT_EQ(enemy.return_y_center(), 551);
  EXPECT_FALSE(enemy.flown_away());
  enemy.set_position(100, 521);
  EXPECT_TRUE(enemy.flown_away());

  enemy.modify_health(-49);
  EXPECT_FALSE(enemy.fighter_destroyed());
  enemy.modify_health(-1);
  EXPECT_TRUE(enemy.fighter_destroyed());
  enemy.modify_health(-200);
  EXPECT_EQ(enemy.return_health(), -200) << "no floor";
  enemy.modify_health(250);
  EXPECT_EQ(enemy.return_health(), 50);
}

// Straight down while alive and not flown away.
TEST_F(Enemy_test, MoveGoesStraightDownUntilBelowRow520) {
  const struct {
    const char* what;
    int y;
    int health;
    int dy;
    std::vector<int> rows;  // after each call
  } cases[] = {
      {"on its way", -10, 50, 3, {-7, -4, -1}}, {"from row 517", 517, 50, 3, {520, 523, 523}},
      {"from row 520", 520, 50, 3, {523, 523}}, {"from row 521", 521, 50, 3, {521}},
      {"destroyed", 100, 0, 3, {100, 100}},     {"wreck below 0", 100, -5, 2, {100}},
      {"last energy", 100, 1, 2, {102, 104}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Enemy enemy = enemy_at(200, c.y, c.health);
    for (int row : c.rows) {
      enemy.move(c.dy);
      EXPECT_EQ(enemy.return_y(), row);
      EXPECT_EQ(enemy.return_x(), 200);
    }
  }
}

TEST_F(Enemy_test, MoveTwoZigzagsFortyRightOneDownThirtyNineLeft) {
  Enemy enemy = enemy_in_phase(0, 200, 0);
  for (int call = 1; call <= 80; ++call) {
    SCOPED_TRACE(call);
    enemy.move_2(3, 3);
    const int right = call < 40 ? call : 40;
    const int left = call > 41 ? call - 41 : 0;
    EXPECT_EQ(enemy.return_x(), 200 + 3 * right - 3 * left);
    EXPECT_EQ(enemy.return_y(), 3 * call);
    EXPECT_EQ(enemy.return_move_phase(), call % 80);
  }
  // 120 right, 117 left: a group drifts one step to the right per cycle.
  EXPECT_EQ(enemy.return_x(), 203);
}

TEST_F(Enemy_test, MoveTwoByPhase) {
  const struct {
    int phase;
    int dx_moved;
    int next_phase;
  } cases[] = {{0, 4, 1}, {39, 4, 40}, {40, 0, 41}, {41, -4, 42}, {79, -4, 0}, {55, -4, 56}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    Enemy enemy = enemy_in_phase(c.phase, 200, 100);
    enemy.move_2(2, 4);
    EXPECT_EQ(enemy.return_x(), 200 + c.dx_moved);
    EXPECT_EQ(enemy.return_y(), 102);
    EXPECT_EQ(enemy.return_move_phase(), c.next_phase);
  }
}

TEST_F(Enemy_test, MoveTwoStopsForWrecksAndBelowRow520) {
  const struct {
    const char* what;
    int y;
    int health;
    int moves;  // calls that still move it
  } cases[] = {
      {"from row 519", 519, 50, 1}, {"from row 520", 520, 50, 1}, {"from row 521", 521, 50, 0},
      {"destroyed", 100, 0, 0},     {"wreck", 100, -40, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Enemy enemy = enemy_in_phase(10, 200, c.y, c.health);
    for (int call = 1; call <= 3; ++call) {
      enemy.move_2(4, 4);
      const int moved = call < c.moves ? call : c.moves;
      EXPECT_EQ(enemy.return_y(), c.y + 4 * moved);
      EXPECT_EQ(enemy.return_x(), 200 + 4 * moved);
      EXPECT_EQ(enemy.return_move_phase(), 10 + moved) << "the phase stands still with it";
    }
  }
}

TEST_F(Enemy_test, MoveThreeDescendsToRow100BeforeItsZigzag) {
  Enemy enemy = enemy_in_phase(20, 300, -10);
  for (int call = 1; call <= 55; ++call) {
    enemy.move_3(2, 1);
    EXPECT_EQ(enemy.return_y(), -10 + 2 * call);
    EXPECT_EQ(enemy.return_x(), 300);
    EXPECT_EQ(enemy.return_move_phase(), 20);
  }
  EXPECT_EQ(enemy.return_y(), 100);
  // The zigzag starts at the phase init drew: 20 slides right without diving.
  enemy.move_3(2, 1);
  EXPECT_EQ(enemy.return_x(), 301);
  EXPECT_EQ(enemy.return_y(), 100);
  EXPECT_EQ(enemy.return_move_phase(), 21);
}

TEST_F(Enemy_test, MoveThreeEntryEndsAtRow99) {
  const struct {
    int y;
    int to_y;
    int to_x;
    int next_phase;
  } cases[] = {{98, 101, 300, 5}, {99, 102, 300, 5}, {100, 109, 302, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    Enemy enemy = enemy_in_phase(5, 300, c.y);
    enemy.move_3(3, 2);
    EXPECT_EQ(enemy.return_y(), c.to_y);
    EXPECT_EQ(enemy.return_x(), c.to_x);
    EXPECT_EQ(enemy.return_move_phase(), c.next_phase);
  }
}

// An enemy under move_3 in phase `phase` (0..80) at (x, y).
Enemy enemy_in_move_3_phase(int phase, int x, int y) {
  if (phase < 80) {
    return enemy_in_phase(phase, x, y);
  }
  // Phase 80 is only reached by the zigzag itself, from 79.
  Enemy enemy = enemy_in_phase(79, 300, 200);
  enemy.move_3(0, 0);
  enemy.set_position(x, y);
  return enemy;
}

TEST_F(Enemy_test, MoveThreeByPhase) {
  // dy 2 and dx 3 from (300, 200): dives are three times dy.
  const struct {
    int phase;
    int to_x;
    int to_y;
    int next_phase;
  } cases[] = {
      {0, 303, 206, 1},   {14, 303, 206, 15}, {15, 303, 200, 16}, {29, 303, 200, 30},
      {30, 297, 206, 31}, {44, 297, 206, 45}, {45, 297, 200, 46}, {59, 297, 200, 60},
      {60, 300, 200, 61}, {79, 300, 200, 80}, {80, 300, 200, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    Enemy enemy = enemy_in_move_3_phase(c.phase, 300, 200);
    enemy.move_3(2, 3);
    EXPECT_EQ(enemy.return_x(), c.to_x);
    EXPECT_EQ(enemy.return_y(), c.to_y);
    EXPECT_EQ(enemy.return_move_phase(), c.next_phase);
  }
}

TEST_F(Enemy_test, MoveThreeFullCycleHas81Ticks) {
  Enemy enemy = enemy_in_phase(0, 300, 100);
  for (int call = 0; call < 81; ++call) {
    enemy.move_3(2, 1);
  }
  EXPECT_EQ(enemy.return_move_phase(), 0);
  // 30 ticks of diving at 6 rows; 30 right and 30 left.
  EXPECT_EQ(enemy.return_y(), 100 + 30 * 6);
  EXPECT_EQ(enemy.return_x(), 300);
}

TEST_F(Enemy_test, MoveThreeKeepsToColumns10To540) {
  // Where one call with dx 3 leaves an enemy that slides right (phase 20), slides left
  // (phase 50), stands (phases 60 and 79) or is in the last phase (80). A slide needs
  // 10 < x <= 539; then an enemy left of column 10 or right of 540 is pushed back one column.
  const struct {
    int x;
    int right, left, standing, last;
  } cases[] = {
      // clang-format off
      // x    right left standing last
      {5,     6,    6,   6,       5},
      {9,     10,   10,  10,      9},
      {10,    10,   10,  10,      10},
      {11,    14,   9,   11,      11},   // left: 8, pushed back to 9
      {12,    15,   10,  12,      12},
      {300,   303,  297, 300,     300},
      {537,   540,  534, 537,     537},
      {538,   540,  535, 538,     538},  // right: 541, pushed back to 540
      {539,   541,  536, 539,     539},  // right: 542, pushed back to 541 only
      {540,   540,  540, 540,     540},
      {541,   540,  540, 540,     541},
      {600,   599,  599, 599,     600},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const struct {
      int phase;
      int to_x;
    } phases[] = {{20, c.right}, {50, c.left}, {60, c.standing}, {79, c.standing}, {80, c.last}};
    for (const auto& p : phases) {
      SCOPED_TRACE(p.phase);
      Enemy enemy = enemy_in_move_3_phase(p.phase, c.x, 200);
      enemy.move_3(1, 3);
      EXPECT_EQ(enemy.return_x(), p.to_x);
    }
  }
}

TEST_F(Enemy_test, MoveThreeStandsForGoodOnColumns10And540) {
  for (int column : {10, 540}) {
    SCOPED_TRACE(column);
    Enemy enemy = enemy_in_phase(0, column, 100);
    for (int call = 0; call < 2 * 81; ++call) {
      enemy.move_3(2, 1);
      EXPECT_EQ(enemy.return_x(), column);
    }
  }
}

TEST_F(Enemy_test, MoveThreeMovesWrecksAndEnemiesBelowTheScreen) {
  const struct {
    const char* what;
    int y;
    int health;
  } cases[] = {{"destroyed", 200, 0}, {"wreck", 200, -150}, {"below the screen", 900, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Enemy enemy = enemy_in_phase(3, 300, c.y, c.health);
    enemy.move_3(2, 1);
    EXPECT_EQ(enemy.return_x(), 301);
    EXPECT_EQ(enemy.return_y(), c.y + 6);
    EXPECT_EQ(enemy.return_move_phase(), 4);
  }
  Enemy waiting = enemy_in_phase(3, 300, -300, -10);
  waiting.move_3(2, 1);
  EXPECT_EQ(waiting.return_y(), -298);
}

}  // namespace
