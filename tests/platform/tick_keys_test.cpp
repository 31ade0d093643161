/*
 * Turns made-up keyboard and pad states into the keys of one tick and checks which keys come out,
 * then checks when a pad press counts as the answer to a question. The cases go through
 * tick_keys_of, which runs make_tick_keys and gathers the keys it set into a std::set, so a key
 * too many fails as surely as one missing. Pausing and answering depend on two pad states, the one
 * now and the one before, and the tests pass both to tell a press from a hold. No state is shared
 * between the tests.
 */
#include "platform/input/controls.h"

#include <gtest/gtest.h>

#include <allegro.h>

#include <initializer_list>
#include <set>
#include <string>

namespace {

// The keys down in a tick made from a keyboard with `held` down and the pad as given.
std::set<int> tick_keys_of(std::set<int> held, const Pad_state& pad, const Bindings& bindings,
                           const Pad_state& before = Pad_state{}, bool focus_lost = false) {
  // Zeroed, so that only the keys in `held` are down.
  char keyboard[KEY_MAX] = {};
  for (int k : held) {
    keyboard[k] = 1;
  }
  // Left unset on purpose of the loop below: it reads all KEY_MAX entries, so make_tick_keys has
  // to write every one, not just those that are down.
  char tick[KEY_MAX];
  make_tick_keys(keyboard, pad, before, bindings, focus_lost, tick);
  std::set<int> down;
  for (int k = 0; k < KEY_MAX; ++k) {
    if (tick[k] != 0) {
      down.insert(k);
    }
  }
  return down;
}

// A pad with only its stick moved. Positive y is down: stick(128, -128) is expected to give
// KEY_RIGHT and KEY_UP. An offset of exactly dead_zone still steers nowhere, and one more does.
Pad_state stick(int x, int y) {
  Pad_state pad;
  pad.stick_x = x;
  pad.stick_y = y;
  return pad;
}

Pad_state buttons(std::set<Pad_button> held) {
  Pad_state pad;
  for (const Pad_button b : held) {
    pad.buttons[b] = true;
  }
  return pad;
}

TEST(Tick_keys_test, EveryDeviceBecomesTheKeysTheBattleReads) {
  // The tick keeps to the battle's own keys whatever the bindings are: with these, K held comes
  // out as KEY_A and A held as KEY_LEFT.
  Bindings remapped = default_bindings();
  remapped.keys[action_rocket] = KEY_K;
  remapped.keys[action_left] = KEY_A;
  Bindings shoulders = default_bindings();
  shoulders.buttons[action_up] = pad_leftshoulder;
  shoulders.buttons[action_rocket] = pad_righttrigger;
  const struct {
    const char* what;
    std::set<int> held;
    Pad_state pad;
    // A temporary bound to this reference by the braces below lives as long as `cases`. Given a
    // constructor that takes the reference, it would die at the end of the initialisation.
    const Bindings& bindings;
    std::set<int> tick;
  } cases[] = {
      {"nothing", {}, Pad_state{}, default_bindings(), {}},
      {"the arrows and A",
       {KEY_LEFT, KEY_UP, KEY_A},
       Pad_state{},
       default_bindings(),
       {KEY_LEFT, KEY_UP, KEY_A}},
      {"keys no action flies", {KEY_Q, KEY_ENTER, KEY_Y}, Pad_state{}, default_bindings(), {}},
      {"a key bound elsewhere", {KEY_K}, Pad_state{}, remapped, {KEY_A}},
      {"the old key of a remapped action", {KEY_A}, Pad_state{}, remapped, {KEY_LEFT}},
      {"the stick inside its dead zone", {}, stick(-dead_zone, dead_zone), default_bindings(), {}},
      {"the stick just outside",
       {},
       stick(-dead_zone - 1, dead_zone + 1),
       default_bindings(),
       {KEY_LEFT, KEY_DOWN}},
      {"the stick all the way", {}, stick(128, -128), default_bindings(), {KEY_RIGHT, KEY_UP}},
      {"a, b and x", {}, buttons({pad_a, pad_b, pad_x}), default_bindings(), {KEY_A, KEY_S, KEY_D}},
      {"a key and a button together",
       {KEY_S},
       buttons({pad_a}),
       default_bindings(),
       {KEY_A, KEY_S}},
      {"buttons no action has",
       {},
       buttons({pad_y, pad_guide, pad_lefttrigger}),
       default_bindings(),
       {}},
      {"a shoulder steering, a trigger firing",
       {},
       buttons({pad_leftshoulder, pad_righttrigger}),
       shoulders,
       {KEY_UP, KEY_A}},
      {"a, no longer the rocket's", {}, buttons({pad_a}), shoulders, {}},
      {"ESC", {KEY_ESC}, Pad_state{}, default_bindings(), {KEY_ESC}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tick_keys_of(c.held, c.pad, c.bindings), c.tick);
  }
}

TEST(Tick_keys_test, ThePadPausesAndAnswersOnlyWhenAButtonGoesDown) {
  const Bindings bindings = default_bindings();
  const Pad_state start = buttons({default_pause_button});
  const Pad_state idle;
  // Down now and up before is a press. The next check has it down in both states, which must not
  // pause again, and the last needs no button at all.
  EXPECT_EQ(tick_keys_of({}, start, bindings, idle), std::set<int>{KEY_ESC}) << "pressed";
  EXPECT_EQ(tick_keys_of({}, start, bindings, start), std::set<int>{}) << "held";
  EXPECT_EQ(tick_keys_of({}, idle, bindings, idle, true), std::set<int>{KEY_ESC}) << "focus lost";

  // The key asked about comes first, then the pad now, then the pad before.
  EXPECT_TRUE(pad_answers(KEY_N, start, idle, bindings));
  EXPECT_FALSE(pad_answers(KEY_N, start, start, bindings)) << "the start that paused, held";
  EXPECT_FALSE(pad_answers(KEY_Y, start, idle, bindings));
  EXPECT_TRUE(pad_answers(KEY_Y, buttons({default_back_button}), idle, bindings));
  for (const Pad_button face : {pad_a, pad_b, pad_x, pad_y}) {
    SCOPED_TRACE(pad_button_name(face));
    EXPECT_TRUE(pad_answers(KEY_ENTER, buttons({face}), idle, bindings));
    EXPECT_FALSE(pad_answers(KEY_ENTER, buttons({face}), buttons({face}), bindings));
  }
  // Start and back are here too: a button that answers no or yes does not thereby answer ENTER.
  for (const Pad_button other : {pad_leftshoulder, pad_start, pad_back, pad_lefttrigger}) {
    EXPECT_FALSE(pad_answers(KEY_ENTER, buttons({other}), idle, bindings))
        << pad_button_name(other);
  }
  EXPECT_FALSE(pad_answers(KEY_SPACE, buttons({pad_a}), idle, bindings));
}

// A button's job as pause or back comes before its letter: with pad_a as the pause button, A
// answers KEY_N and no longer KEY_Y.
TEST(Tick_keys_test, AAnswersYesAndBNoUnlessTheyAreTheOtherAnswersButton) {
  Bindings a_pauses = default_bindings();
  a_pauses.pause_button = pad_a;
  Bindings b_is_back = default_bindings();
  b_is_back.back_button = pad_b;
  const struct {
    const char* what;
    Pad_button pressed;
    const Bindings& bindings;
    bool yes, no;
  } cases[] = {
      {"a", pad_a, default_bindings(), true, false},
      {"b", pad_b, default_bindings(), false, true},
      {"x", pad_x, default_bindings(), false, false},
      {"a, the pause button", pad_a, a_pauses, false, true},
      {"start, no longer the pause button", pad_start, a_pauses, false, false},
      {"b, the back button", pad_b, b_is_back, true, false},
  };
  const Pad_state idle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pad_answers(KEY_Y, buttons({c.pressed}), idle, c.bindings), c.yes);
    EXPECT_EQ(pad_answers(KEY_N, buttons({c.pressed}), idle, c.bindings), c.no);
    // The same state now and before is a hold, so even the rows that answer yes must give nothing
    // here.
    EXPECT_FALSE(pad_answers(KEY_Y, buttons({c.pressed}), buttons({c.pressed}), c.bindings))
        << "held";
  }
}

}  // namespace
