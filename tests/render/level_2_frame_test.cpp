/*
 * Composes whole frames with display_level_2 and reads pixels and status text back from the
 * screen. The fixture fills every slot of the picture table and every wave, most of them with an
 * invisible picture, parks the groups off the screen and rewinds the islands. Each test then
 * places the objects it needs and draws. Islands scroll by a position kept in the drawing code and
 * rewound through `stop`, while each wave carries its own row in `waves`; the two have to be put
 * back separately.
 */
#include "render/level_2_frame.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <vector>

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "render/sea.h"
#include "support/screen_text.h"
#include "support/test_pictures.h"
#include "ui/text.h"

namespace {

// A frame of ISLES with one object of every kind, one visible wave and one visible island; every
// object has a colour of its own, and the explosions are smaller than the aircraft so that what
// lies under them shows round them.
class Level_2_frame_test : public ::testing::Test {
 protected:
  Level_2_frame_test() {
    reset_game_state();
    // The frame picks its pictures from this table by slot, so each slot needs a valid one before
    // the few visible pictures are put in.
    for (BITMAP*& slot : table) {
      slot = nothing;
    }
    table[3] = explosion_1;
    table[4] = explosion_2;
    table[7] = small_explosion;
    table[8] = small_explosion;
    table[11] = island;  // island 3, at (210, 0) in the first frame
    for (Wave& wave : waves) {
      wave = Wave{0, {nothing, nothing, nothing, nothing}, 0, 0, 0};
    }
    // All four pictures of the wave are the same, so its colour does not depend on how far its
    // cycle has come.
    waves[0] = Wave{0, {wave_picture, wave_picture, wave_picture, wave_picture}, 500, 50, 0};
    fighter.set_picture(fighter_picture);
    for (Enemy& group : groups) {
      set_enemy_fighters(&group, enemy_picture, 1, 50);
      group.set_position(-400, -400);
    }
    for (Rocket* rocket : {&pa_rocket, &pools[0], &pools[1], &pools[2]}) {
      rocket->set_status(0);
      rocket->set_hit(false);
      rocket->set_explosion_phase(0);
      rocket->set_picture(rocket_picture);
    }
    bullet.set_picture(bullet_picture);
    bullet.set_status(0);
    blast.set_status(0);
    stop = rewind_signal;
    draw();
    stop = 0;
    // The rewinding frame also moved the wave down, and `stop` does not bring a wave back, so its
    // row is set again by hand.
    waves[0].y = 50;
  }

  void draw(int count = 1) { draw_on(target, count); }
  // `count` is the length given for every array of objects, and each holds one object here, so it
  // may only be 0 or 1.
  void draw_on(BITMAP* on, int count = 1) {
    display_level_2(&fighter, &groups[0], &groups[1], &groups[2], &groups[3], &groups[4],
                    &groups[5], &pa_rocket, &pools[0], &pools[1], &pools[2], &bullet, &blast, waves,
                    table, on, count, count, count, count, count, count, count, count, count, count,
                    count, count);
  }
  int at(int x, int y) const { return getpixel(screen, x, y); }

  Test_picture nothing = Test_picture::invisible(4, 4);
  Test_picture fighter_picture{83, 63, 230, 230, 230};
  Test_picture enemy_picture{83, 63, 150, 0, 0};
  Test_picture rocket_picture{39, 35, 0, 150, 150};
  Test_picture bullet_picture{5, 5, 250, 250, 0};
  Test_picture explosion_1{20, 20, 255, 120, 0};
  Test_picture explosion_2{20, 20, 255, 200, 100};
  Test_picture small_explosion{10, 10, 255, 255, 255};
  Test_picture island{30, 30, 0, 160, 0};
  Test_picture wave_picture{4, 4, 200, 200, 255};
  BITMAP* table[20];
  Wave waves[wave_count];

  Fighter fighter{300, 300};
  Enemy groups[6];
  Rocket pa_rocket;
  Rocket pools[3];
  Bullet bullet;
  Sonic_blast blast;
  Test_target target;
};

// The bullet, the rocket and the enemy are all placed within the fighter's rectangle, x 300 to 382
// and y 300 to 362. Unlike in the frame of THE BASE, the munitions win over the fighter here.
TEST_F(Level_2_frame_test, FighterFliesUnderItsMunitionsAndTheEnemies) {
  bullet.set_status(1);
  bullet.set_position(320, 320);
  pools[2].set_status(1);
  pools[2].set_rocket_position(330, 300);
  groups[5].set_position(340, 340);
  draw();
  EXPECT_EQ(at(20, 300), makecol(0, 0, 255)) << "the blue sea";
  EXPECT_EQ(at(501, 51), wave_picture.colour()) << "the wave, one row down";
  EXPECT_EQ(at(211, 1), island.colour()) << "island 3, one row down";
  EXPECT_EQ(at(301, 301), fighter_picture.colour());
  EXPECT_EQ(at(321, 321), bullet_picture.colour()) << "a munition over the fighter";
  EXPECT_EQ(at(331, 301), rocket_picture.colour()) << "an enemy rocket over the fighter";
  EXPECT_EQ(at(341, 341), enemy_picture.colour()) << "an enemy over the fighter";
  EXPECT_EQ(text_difference(screen, 0, 440, "Energy: 150, points: 0", white()), "");
}

// The explosions are 20 x 20 pixels and the aircraft 83 x 63, so a pixel 50 in from the corner
// shows the aircraft alone. The enemy's wreck is there in frames 1 to 5 and gone in frame 6; the
// fighter's lasts through frame 6 and is gone in frame 7.
TEST_F(Level_2_frame_test, WrecksShowUnderTheirExplosionsUntilParked) {
  groups[2].set_position(100, 100);
  groups[2].modify_health(-50);
  fighter.modify_health(-150);
  for (int frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    draw();
    EXPECT_EQ(at(101, 101), explosion_2.colour());
    EXPECT_EQ(at(150, 150), enemy_picture.colour()) << "the wreck under its explosion";
    EXPECT_EQ(at(301, 301), explosion_1.colour());
    EXPECT_EQ(at(350, 350), fighter_picture.colour()) << "the fighter under its explosion";
  }
  draw();
  EXPECT_EQ(at(150, 150), makecol(0, 0, 255)) << "the wreck is parked after five frames";
  EXPECT_EQ(at(350, 350), fighter_picture.colour()) << "the fighter explodes for six";
  draw();
  EXPECT_EQ(at(350, 350), makecol(0, 0, 255));
  EXPECT_EQ(text_difference(screen, 0, 440, "Energy: 0, points: 1", white()), "");
}

TEST_F(Level_2_frame_test, ComposedOnTheScreenItselfTheFrameIsTheOneItWouldCopyThere) {
  pa_rocket.set_status(1);
  pa_rocket.set_rocket_position(310, 310);
  groups[1].set_position(100, 100);
  points = 7;
  // Both frames at the start of the strip, the one wave where it was: the frame that sees `stop`
  // at 99 rewinds the islands.
  stop = rewind_signal;
  // Drawing a frame steps the wave, so it is saved here and put back before the second frame;
  // otherwise the two frames would differ by the wave's row.
  const Wave wave = waves[0];
  draw();
  const std::vector<int> copied = pixels_of(screen);
  waves[0] = wave;
  clear_to_color(screen, makecol(255, 0, 255));
  draw_on(screen);
  EXPECT_TRUE(pixels_of(screen) == copied);
}

// The counts cover aircraft and munitions only. With all of them at 0 the waves and islands still
// advance on each of the two frames, and the fighter, which has no count, is still drawn.
TEST_F(Level_2_frame_test, WithNothingToDrawTheSeaStillMoves) {
  bullet.set_status(1);
  bullet.set_position(10, 10);
  draw(0);
  draw(0);
  EXPECT_EQ(at(10, 10), makecol(0, 0, 255)) << "no bullet beyond the count";
  EXPECT_EQ(at(501, 52), wave_picture.colour()) << "the wave moved on";
  EXPECT_EQ(at(211, 2), island.colour()) << "and the islands";
  EXPECT_EQ(at(301, 301), fighter_picture.colour());
  EXPECT_EQ(text_difference(screen, 0, 460, "rockets: 0, bullets: 0, blasts: 0", white()), "");
}

}  // namespace
