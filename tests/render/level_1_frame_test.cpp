/*
 * Composes whole frames with display_level_1 and reads the result back from the screen: single
 * pixels to tell which object lies on top, and the text of the status line. The fixture sets up
 * one object of every kind, out of sight or not in flight, and rewinds the scenery. A test then
 * brings in the objects it needs, draws, and looks where their rectangles overlap: the colour
 * found there belongs to whatever was drawn last. The drawing code also works from globals such as
 * `stop` and `points`, so the fixture resets the game state before each test.
 */
#include "render/level_1_frame.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "support/screen_text.h"
#include "support/test_pictures.h"
#include "ui/text.h"

namespace {

// A frame of THE BASE with one object of every kind. The scenery is invisible but for the ground
// tiles, so that the green of the ground shows; every object has a colour of its own.
class Level_1_frame_test : public ::testing::Test {
 protected:
  Level_1_frame_test() {
    reset_game_state();
    pa_rockets_number = 1;
    pa_bullets_number = 1;
    pa_blasts_number = 1;
    // The frame draws the first 100 ground tiles: all of them in one place here.
    std::fill(std::begin(ground_x), std::end(ground_x), 600);
    std::fill(std::begin(ground_y), std::end(ground_y), 100);
    fighter.set_picture(fighter_picture);
    for (Enemy* group : {&group_1, &group_2, &group_3}) {
      set_enemy_fighters(group, enemy_picture, 1, 50);
      // With pictures of 83 x 63 pixels, a group at (-400, -400) ends far outside the screen, so
      // it shows nothing until a test moves it.
      group->set_position(-400, -400);
    }
    for (Rocket* rocket : {&pa_rocket, &enemy_rocket_1, &enemy_rocket_2}) {
      rocket->set_status(0);
      rocket->set_hit(false);
      rocket->set_explosion_phase(0);
    }
    pa_rocket.set_picture(pa_rocket_picture);
    enemy_rocket_1.set_picture(enemy_rocket_picture);
    enemy_rocket_2.set_picture(enemy_rocket_picture);
    bullet.set_picture(bullet_picture);
    bullet.set_status(0);
    blast.set_status(0);
    // The scenery starts from the beginning of its strip.
    stop = rewind_signal;
    // The scroll position outlives a test, and the frame that sees the rewind signal still draws
    // at the old position before it starts over. This frame is therefore spent on the rewind, with
    // no objects in it, and the next one begins at the start of the strip.
    draw(0);
    stop = 0;
    // The rewinding frame has reached the screen too; without this a test could read its pixels as
    // those of its own frame.
    clear_to_color(screen, makecol(0, 0, 0));
  }

  void draw(int count = 1) { draw_on(target, count); }
  // Each object is passed by its address as an array of length `count`, so `count` may only be 0
  // or 1.
  void draw_on(BITMAP* on, int count = 1) {
    display_level_1(&fighter, &group_1, &group_2, &group_3, &pa_rocket, &enemy_rocket_1,
                    &enemy_rocket_2, &bullet, &blast, explosion_1, explosion_2, small_explosion_1,
                    small_explosion_2, nothing, nothing, terrain, nothing, nothing, nothing,
                    nothing, nothing, nothing, nothing, nothing, nothing, nothing, on, ground_x,
                    ground_y, count, count, count, count, count, count);
  }
  // Reads the screen and not the target, so that the copy from one to the other is tested as well.
  int at(int x, int y) const { return getpixel(screen, x, y); }

  Test_picture nothing = Test_picture::invisible(8, 8);
  Test_picture terrain{10, 10, 120, 90, 40};
  Test_picture fighter_picture{83, 63, 230, 230, 230};
  Test_picture enemy_picture{83, 63, 150, 0, 0};
  Test_picture pa_rocket_picture{39, 35, 0, 150, 150};
  Test_picture enemy_rocket_picture{39, 35, 90, 0, 90};
  Test_picture bullet_picture{5, 5, 250, 250, 0};
  Test_picture explosion_1{83, 63, 255, 120, 0};
  Test_picture explosion_2{83, 63, 255, 200, 100};
  // Smaller than a rocket, so that the rocket shows round its explosion.
  Test_picture small_explosion_1{10, 10, 255, 255, 255};
  Test_picture small_explosion_2{10, 10, 200, 200, 200};
  int ground_x[100];
  int ground_y[100];

  Fighter fighter{300, 300};
  Enemy group_1, group_2, group_3;
  Rocket pa_rocket, enemy_rocket_1, enemy_rocket_2;
  Bullet bullet;
  Sonic_blast blast;
  Test_target target;
};

void launch(Rocket& rocket, int x, int y) {
  rocket.set_status(1);
  rocket.set_rocket_position(x, y);
}

// The fighter covers x 300 to 382 and y 300 to 362. Both rockets at (310, 310), the bullet and the
// enemy overlap it, so one pixel in each overlap tells the order of drawing.
TEST_F(Level_1_frame_test, EnemiesCoverTheFighterWhichCoversItsMunitions) {
  launch(pa_rocket, 310, 310);
  launch(enemy_rocket_1, 310, 310);
  // This rocket is 39 pixels wide and reaches x 398, past the fighter's last column at 382, so
  // that (397, 311) shows the rocket alone.
  launch(enemy_rocket_2, 360, 310);
  bullet.set_status(1);
  bullet.set_position(320, 320);
  blast.set_status(1);
  blast.set_position(330);
  group_2.set_position(340, 340);

  draw();
  EXPECT_EQ(at(20, 20), makecol(0, 128, 0)) << "the green ground";
  EXPECT_EQ(at(600, 101), terrain.colour()) << "a ground tile, at its row of the first frame";
  EXPECT_EQ(at(10, 330), makecol(255, 0, 0)) << "the sonic blast, its row";
  EXPECT_EQ(at(10, 329), makecol(255, 0, 0)) << "and the row above";
  EXPECT_EQ(at(311, 311), fighter_picture.colour()) << "the fighter over its munitions";
  EXPECT_EQ(at(341, 341), enemy_picture.colour()) << "the enemy over the fighter";
  EXPECT_EQ(at(397, 311), enemy_rocket_picture.colour()) << "munitions clear of the fighter";

  // Without the fighter its munitions show: the bullet over the rockets, the blast over both.
  fighter.modify_health(-1000);
  // Moved off the screen as well, so that neither the fighter nor its explosion hides the
  // munitions beneath.
  fighter.set_position(1000, -1100);
  group_2.set_position(-400, -400);
  draw();
  EXPECT_EQ(at(321, 321), bullet_picture.colour());
  EXPECT_EQ(at(311, 311), enemy_rocket_picture.colour()) << "the enemy's over the player's";
  EXPECT_EQ(at(315, 330), makecol(255, 0, 0));
  EXPECT_EQ(at(600, 102), terrain.colour()) << "the ground moved down one row";
}

TEST_F(Level_1_frame_test, StatusLineLiesOverEverything) {
  // The enemy covers rows 420 to 482, which takes in both text lines at 440 and 460.
  group_1.set_position(0, 420);
  points = 3;
  pa_rockets_show = 40;
  pa_bullets_show = 400;
  pa_blasts_show = 15;
  draw();
  EXPECT_EQ(text_difference(screen, 0, 440, "Energy: 150, points: 3", white()), "");
  EXPECT_EQ(text_difference(screen, 0, 460, "rockets: 40, bullets: 400, blasts: 15", white()), "");
}

TEST_F(Level_1_frame_test, WithNothingToDrawTheGroundFighterAndStatusLineStillShow) {
  pa_bullets_number = pa_blasts_number = 0;
  bullet.set_status(1);
  bullet.set_position(10, 10);
  draw(0);
  draw(0);
  EXPECT_EQ(at(10, 10), makecol(0, 128, 0)) << "a bullet beyond the array's length";
  EXPECT_EQ(at(600, 102), terrain.colour()) << "the scenery moved on";
  EXPECT_EQ(at(301, 301), fighter_picture.colour());
  EXPECT_EQ(text_difference(screen, 0, 440, "Energy: 150, points: 0", white()), "");
}

// The enemy's 50 points of health are used up before the first frame. Its explosion shows in
// frames 1 to 5 and the ground is back in frame 6, while the point it earns appears in the status
// line from frame 2.
TEST_F(Level_1_frame_test, DestroyedEnemyGivesWayToItsExplosionAndCountsInTheNextFrame) {
  group_3.set_position(100, 100);
  group_3.modify_health(-50);
  draw();
  EXPECT_EQ(at(101, 101), explosion_2.colour()) << "first frame: pictures 1, 2, 2";
  EXPECT_EQ(text_difference(screen, 0, 440, "Energy: 150, points: 0", white()), "");
  draw();
  EXPECT_EQ(text_difference(screen, 0, 440, "Energy: 150, points: 1", white()), "")
      << "the status line of the second frame already counts it";
  for (int frame = 3; frame <= 5; ++frame) {
    draw();
    EXPECT_EQ(at(101, 101), explosion_2.colour());
  }
  draw();
  EXPECT_EQ(at(101, 101), makecol(0, 128, 0)) << "parked after five frames";
}

TEST_F(Level_1_frame_test, ComposedOnTheScreenItselfTheFrameIsTheOneItWouldCopyThere) {
  launch(pa_rocket, 310, 310);
  bullet.set_status(1);
  bullet.set_position(320, 200);
  group_1.set_position(100, 100);
  points = 7;
  // Both frames at the start of the strip: the one that sees `stop` at 99 rewinds it.
  stop = rewind_signal;
  draw();
  const std::vector<int> copied = pixels_of(screen);
  // A colour that belongs to no object: a pixel the second frame failed to draw would keep it and
  // differ from the copied frame.
  clear_to_color(screen, makecol(255, 0, 255));
  draw_on(screen);
  EXPECT_TRUE(pixels_of(screen) == copied);
}

// The rocket covers (100, 100) to (138, 134) and its explosion only the first 10 x 10 pixels, so
// (101, 101) shows the explosion and (130, 130) the rocket.
TEST_F(Level_1_frame_test, StruckRocketShowsUnderItsExplosion) {
  launch(enemy_rocket_2, 100, 100);
  enemy_rocket_2.set_hit(true);
  draw();
  EXPECT_EQ(at(101, 101), small_explosion_1.colour()) << "first frame: pictures 1, 2, 1";
  EXPECT_EQ(at(130, 130), enemy_rocket_picture.colour());
}

}  // namespace
