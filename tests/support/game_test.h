#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <string>

#include "platform/virtual_keyboard.h"
#include "support/play_folder.h"

// A test that runs game code headless: a play folder with the pictures as the working
// directory, the shared game state as at start-up, a black screen, and a scripted keyboard on a
// virtual clock in place of the real keyboard and sleeping.
class Game_test : public ::testing::Test {
 protected:
  Game_test();
  ~Game_test() override;

  // Passes when `text` is written at (x, y) of the screen in white (or `colour`).
  ::testing::AssertionResult shows(int x, int y, const std::string& text);
  ::testing::AssertionResult shows(int x, int y, const std::string& text, int colour);
  // Passes when nothing is written in the `columns` character cells from (x, y).
  ::testing::AssertionResult blank(int x, int y, int columns);

  Play_folder folder;
  Virtual_keyboard keys;
};
