#include "render/explosions.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "render/status_line.h"
#include "support/screen_text.h"
#include "support/test_pictures.h"
#include "ui/text.h"

namespace {

// The object explodes at (10, 10). Three pixels tell what a frame drew there: (10, 10) shows
// only the first picture (the second is transparent there), (13, 13) only the second (the first
// is transparent there), and (11, 11) whichever was drawn last.
constexpr int at = 10;

// One frame of an explosion: the phase on entry and exit, whether the first and the second
// picture were drawn, which was drawn last (0: none), and the points the frame counted.
struct Frame {
  int entry;
  int exit;
  bool first;
  bool second;
  int top;
  int points;
};

class Explosions_test : public ::testing::Test {
 protected:
  Explosions_test() {
    reset_game_state();
    first.hole(3, 3);
    second.hole(0, 0);
  }

  int top() const {
    const int pixel = target.at(at + 1, at + 1);
    return pixel == first.colour() ? 1 : pixel == second.colour() ? 2 : 0;
  }
  void expect_drawn(const Frame& frame) const {
    EXPECT_EQ(target.at(at, at) == first.colour(), frame.first);
    EXPECT_EQ(target.at(at + 3, at + 3) == second.colour(), frame.second);
    EXPECT_EQ(top(), frame.top);
  }

  Test_picture first{4, 4, 255, 0, 0};
  Test_picture second{4, 4, 0, 0, 255};
  Test_target target;
};

TEST_F(Explosions_test, EnemyFrameByFrame) {
  const Frame frames[] = {
      {0, 3, true, true, 2, 0},  {3, 5, false, true, 2, 1}, {5, 7, false, true, 2, 0},
      {7, 8, false, true, 2, 0}, {8, 9, false, true, 2, 0}, {9, 9, false, false, 0, 0},
  };
  Enemy enemies[2];
  enemies[0].init(50);
  enemies[0].set_position(at, at);
  enemies[0].modify_health(-50);
  enemies[1].init(50);  // alive, far away: never drawn over, never counted
  enemies[1].set_position(300, 300);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    target.clear();
    EXPECT_EQ(enemies[0].return_explosion_phase(), frames[f].entry);
    const int points_before = points;
    display_explosion(enemies, first, second, target, 2);
    EXPECT_EQ(enemies[0].return_explosion_phase(), frames[f].exit);
    expect_drawn(frames[f]);
    EXPECT_EQ(points - points_before, frames[f].points);
    const bool parked = f >= 4;
    EXPECT_EQ(enemies[0].return_x(), parked ? -400 : at);
    EXPECT_EQ(enemies[0].return_y(), parked ? -400 : at);
    EXPECT_EQ(enemies[1].return_explosion_phase(), 0);
    EXPECT_EQ(target.at(301, 301), makecol(0, 0, 0));
  }
  // A finished wreck that something moves is parked again by the next frame.
  enemies[0].set_position(at, at);
  target.clear();
  display_explosion(enemies, first, second, target, 2);
  EXPECT_EQ(enemies[0].return_x(), -400);
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(points, 1) << "one point for the enemy, in its second frame only";
}

TEST_F(Explosions_test, RocketFrameByFrame) {
  const Frame frames[] = {
      {0, 3, true, true, 1, 0},  {3, 5, true, true, 1, 0},  {5, 7, true, true, 1, 0},
      {7, 8, true, false, 1, 0}, {8, 9, true, false, 1, 0}, {9, 9, false, false, 0, 0},
  };
  Rocket rockets[3] = {};
  // Struck; out of store or not, a struck rocket explodes where it is.
  rockets[0].set_hit(true);
  rockets[0].set_status(0);
  rockets[0].set_rocket_position(at, at);
  // Launched but not struck: skipped.
  rockets[1].set_status(1);
  rockets[1].set_rocket_position(300, 300);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    target.clear();
    EXPECT_EQ(rockets[0].return_explosion_phase(), frames[f].entry);
    display_small_explosion(rockets, first, second, target, 3);
    EXPECT_EQ(rockets[0].return_explosion_phase(), frames[f].exit);
    expect_drawn(frames[f]);
    const bool parked = f >= 4;
    EXPECT_EQ(rockets[0].return_x(), parked ? -200 : at);
    EXPECT_EQ(rockets[0].return_y(), parked ? -200 : at);
    EXPECT_EQ(rockets[1].return_explosion_phase(), 0);
    EXPECT_EQ(target.at(301, 301), makecol(0, 0, 0));
  }
  EXPECT_EQ(points, 0) << "rockets never count";
}

TEST_F(Explosions_test, FighterFrameByFrameWithTheFirstPictureOnly) {
  const Frame frames[] = {
      {0, 4, true, false, 1, 0},    {4, 7, true, false, 1, 0},   {7, 9, true, false, 1, 0},
      {9, 10, true, false, 1, 0},   {10, 11, true, false, 1, 0}, {11, 12, true, false, 1, 0},
      {12, 12, false, false, 0, 0},
  };
  Fighter fighter(at, at);
  fighter.modify_health(-1000);
  for (int f = 0; f < 7; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    target.clear();
    EXPECT_EQ(fighter.return_explosion_phase(), frames[f].entry);
    display_fighter_explosion(&fighter, first, second, target);
    EXPECT_EQ(fighter.return_explosion_phase(), frames[f].exit);
    expect_drawn(frames[f]);
    const bool parked = f >= 5;
    EXPECT_EQ(fighter.return_x(), parked ? 1000 : at);
    EXPECT_EQ(fighter.return_y(), parked ? -1100 : at);
  }
}

TEST_F(Explosions_test, NothingExplodesWhileAliveOrUnstruckOrWithNoElements) {
  Fighter fighter(at, at);
  Enemy enemy;
  enemy.init(50);
  enemy.set_position(at, at);
  enemy.modify_health(-50);
  Rocket rocket = {};
  rocket.set_hit(true);
  rocket.set_rocket_position(at, at);
  display_fighter_explosion(&fighter, first, second, target);
  display_explosion(&enemy, first, second, target, 0);
  display_small_explosion(&rocket, first, second, target, 0);
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(fighter.return_explosion_phase(), 0);
  EXPECT_EQ(enemy.return_explosion_phase(), 0);
  EXPECT_EQ(rocket.return_explosion_phase(), 0);
  EXPECT_EQ(points, 0);
}

TEST_F(Explosions_test, StatusLineShowsEnergyPointsAndWhatIsLeftToLaunch) {
  Fighter fighter(300, 415);  // energy 150 at difficulty 1; points start at 0
  fighter.modify_health(-25);
  points = 7;
  pa_rockets_show = 40;
  pa_bullets_show = 0;
  pa_blasts_show = 3;
  display_fighter_info(target, &fighter);
  EXPECT_EQ(text_difference(target, 0, 440, "Energy: 125, points: 7", white()), "");
  EXPECT_EQ(text_difference(target, 0, 460, "rockets: 40, bullets: 0, blasts: 3", white()), "");
}

// The status line is kept as a picture between frames: each frame must still show exactly what
// writing its texts would, over whatever lies beneath, when a text grows, shrinks or stays.
TEST_F(Explosions_test, StatusLineEachFrameAsItsTextsWrittenAfresh) {
  struct State {
    int health_lost;
    int points;
    int rockets;
  };
  const State states[] = {{0, 0, 40},  {0, 0, 40},  {0, 12, 39}, {60, 12, 39},
                          {60, 12, 9}, {60, 12, 9}, {0, 0, 40}};
  Fighter fighter(300, 415);
  Test_target expected;
  for (const State& state : states) {
    SCOPED_TRACE(state.health_lost * 1000 + state.points);
    fighter.modify_health(-fighter.return_health() + 150 - state.health_lost);
    points = state.points;
    pa_rockets_show = state.rockets;
    clear_to_color(target, makecol(0, 128, 0));
    clear_to_color(expected, makecol(0, 128, 0));
    display_fighter_info(target, &fighter);
    print_text(expected, 0, 440, white(), "Energy: %d, points: %d", fighter.return_health(),
               points);
    print_text(expected, 0, 460, white(), "rockets: %d, bullets: %d, blasts: %d", pa_rockets_show,
               pa_bullets_show, pa_blasts_show);
    EXPECT_TRUE(pixels_of(target) == pixels_of(expected));
  }
}

}  // namespace
