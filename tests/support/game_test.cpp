/*
 * Puts the shared globals into a known state before each test and turns the screen helpers'
 * findings into gtest results. The constructor installs the fixture's keyboard as input clock, and
 * the destructor withdraws it.
 */
#include "support/game_test.h"

#include "base/game_state.h"
#include "base/pictures.h"
#include "base/preferences.h"
#include "support/screen_text.h"
#include "ui/pad_list.h"
#include "ui/text.h"

Game_test::Game_test() {
  reset_game_state();
  preferences = default_preferences;
  forget_missing_pictures();
  forget_pad_marks();
  clear_to_color(screen, makecol(0, 0, 0));
  set_input_clock(&keys);
}

Game_test::~Game_test() {
  // Members are destroyed after this body, so the clock pointer is cleared while keys still
  // exists.
  set_input_clock(nullptr);
}

::testing::AssertionResult Game_test::shows(int x, int y, const std::string& text) {
  return shows(x, y, text, white());
}

::testing::AssertionResult Game_test::shows(int x, int y, const std::string& text, int colour) {
  const std::string difference = text_difference(screen, x, y, text, colour);
  // An empty difference means a match; otherwise it becomes the failure message.
  if (difference.empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << difference;
}

::testing::AssertionResult Game_test::blank(int x, int y, int columns) {
  if (cells_blank(screen, x, y, columns)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "something is written at (" << x << ", " << y << ")";
}
