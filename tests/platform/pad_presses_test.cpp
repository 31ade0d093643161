// What the pad presses on the menu's screens: buttons going down, and the stick or the d-pad
// pushed one way, once a push.

#include "platform/input/pad_presses.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <set>
#include <vector>

#include "platform/seam.h"
#include "platform/virtual_keyboard.h"

namespace {

Pad_state stick(int x, int y) {
  Pad_state pad;
  pad.stick_x = x;
  pad.stick_y = y;
  return pad;
}

std::set<int> pressed(const Pad_presses& presses) {
  std::set<int> inputs;
  for (int input = 0; input < pad_input_count; ++input) {
    if (presses[input]) {
      inputs.insert(input);
    }
  }
  return inputs;
}

TEST(Pad_presses_test, AButtonPressesAsItGoesDownNotWhileItIsHeld) {
  Pad_pushes pushes;
  Pad_state idle;
  Pad_state a_and_start;
  a_and_start.buttons[pad_a] = a_and_start.buttons[pad_start] = true;
  Pad_state start;
  start.buttons[pad_start] = true;
  EXPECT_EQ(pressed(pad_presses(a_and_start, idle, pushes)), (std::set<int>{pad_a, pad_start}));
  EXPECT_EQ(pressed(pad_presses(a_and_start, a_and_start, pushes)), std::set<int>{});
  EXPECT_EQ(pressed(pad_presses(start, a_and_start, pushes)), std::set<int>{}) << "a let go";
  EXPECT_TRUE(pad_presses(start, idle, pushes).any());
  EXPECT_FALSE(pad_presses(idle, start, pushes).any());
  EXPECT_FALSE(Pad_presses{}[pad_none]);
  EXPECT_FALSE(Pad_presses{}[pad_input_count]) << "out of range reads as not pressed";
}

TEST(Pad_presses_test, AWayPressesOncePastHalfWayAndAgainOnlyAfterComingBackToTheMiddle) {
  // The stick's x from look to look, and what each look presses.
  const struct {
    int x;
    std::set<int> pressed;
  } looks[] = {
      {0, {}},
      {32, {}},
      {64, {}},  // half-way is not past it
      {65, {pad_way_right}},
      {128, {}},  // held
      {40, {}},   // trembling back, still out of the dead zone
      {100, {}},
      {32, {}},  // back in the dead zone: the push is over
      {65, {pad_way_right}},
      {-128, {pad_way_left}},  // straight across, the d-pad's way
      {-128, {}},
      {0, {}},
  };
  Pad_pushes pushes;
  Pad_state before;
  for (const auto& look : looks) {
    SCOPED_TRACE(look.x);
    const Pad_state now = stick(look.x, 0);
    EXPECT_EQ(pressed(pad_presses(now, before, pushes)), look.pressed);
    before = now;
  }
}

TEST(Pad_presses_test, EachWayOfBothAxes) {
  const struct {
    int x, y;
    std::set<int> pressed;
  } cases[] = {
      {0, -128, {pad_way_up}},
      {0, 128, {pad_way_down}},
      {-128, 0, {pad_way_left}},
      {128, 0, {pad_way_right}},
      {100, -100, {pad_way_up, pad_way_right}},
  };
  for (const auto& c : cases) {
    Pad_pushes pushes;
    EXPECT_EQ(pressed(pad_presses(stick(c.x, c.y), Pad_state{}, pushes)), c.pressed);
  }
}

// Through the seam, on the virtual clock: the presses belong to the pass that read them, and so
// do the keys a screen taps for them.
class Seam_presses_test : public ::testing::Test {
 protected:
  Seam_presses_test() { set_input_clock(&keys); }
  ~Seam_presses_test() override { set_input_clock(nullptr); }
  Virtual_keyboard keys;
};

TEST_F(Seam_presses_test, APressAndTheKeyTappedForItLastUntilTheGameLooksAgain) {
  keys.pad_down(pad_a);
  seam_poll();
  EXPECT_TRUE(pad_presses_of_the_pass()[pad_a]);
  press_key_for_the_pass(KEY_ENTER);
  EXPECT_EQ(key[KEY_ENTER], 1);
  seam_rest(200);
  EXPECT_FALSE(pad_presses_of_the_pass().any()) << "slept: the pass is over";
  EXPECT_EQ(key[KEY_ENTER], 0);
  seam_poll();
  EXPECT_FALSE(pad_presses_of_the_pass().any()) << "a held";
  press_key_for_the_pass(KEY_ESC);
  seam_poll_tick();
  EXPECT_EQ(key[KEY_ESC], 0) << "never into a tick";
  EXPECT_FALSE(tick_key(KEY_ESC));
}

TEST_F(Seam_presses_test, AKeyOfTheScriptedKeyboardPutDownInThePassStaysDown) {
  keys.wait(10).key_down(KEY_ENTER);
  seam_poll();
  press_key_for_the_pass(KEY_ENTER);
  seam_poll();  // the script puts ENTER down now, after the tap is over
  EXPECT_EQ(key[KEY_ENTER], 1);
  seam_poll();
  EXPECT_EQ(key[KEY_ENTER], 1) << "the keyboard's own, held";
}

TEST_F(Seam_presses_test, TheStickSteeringAFlightIsNoPushOnTheScreenAfterIt) {
  keys.pad_stick(-128, 0);
  seam_poll_tick();
  seam_poll_tick();
  seam_poll();
  EXPECT_FALSE(pad_presses_of_the_pass()[pad_way_left]) << "held since the flight";
  keys.pad_stick(0, 0);
  seam_poll();
  keys.pad_stick(-128, 0);
  seam_poll();
  EXPECT_TRUE(pad_presses_of_the_pass()[pad_way_left]);
}

}  // namespace
