// An idle screen draws nothing: what it shows stays on the screen without being drawn again, so
// that the game and the window rest while the player reads. A mark made on the screen, where the
// screen would draw, is still there a second later; once the player moves on, the screen draws.

#include <allegro.h>

#include <string>
#include <vector>

#include "base/game_state.h"
#include "program/startup.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

struct Idle_case {
  const char* name;
  std::vector<int> open;  // keys from the menu to the screen, 300 ms apart
  int mark_x;             // a pixel the screen draws
  int mark_y;
  std::vector<int> leave;  // keys from the screen back to the menu, 600 ms apart
};

class Idle_screens_test : public Game_test, public ::testing::WithParamInterface<Idle_case> {};

TEST_P(Idle_screens_test, LeavesWhatItShowsAloneUntilSomethingChanges) {
  const Idle_case& c = GetParam();
  folder.write("data/1.kro", "ACE\n100\n0\n1");
  keys.press(KEY_1, 100).wait_until(1000);
  for (int open : c.open) {
    keys.press(open, 100).wait(200);
  }
  const int mark = makecol(1, 2, 3);
  Checkpoints look;
  look.at(3000, [&] { putpixel(screen, c.mark_x, c.mark_y, mark); });
  look.at(4000, [&] { EXPECT_EQ(getpixel(screen, c.mark_x, c.mark_y), mark); });
  keys.wait_until(4000);
  for (int leave : c.leave) {
    keys.press(leave, 100).wait(500);
  }
  keys.wait(1000).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 2);
  EXPECT_NE(getpixel(screen, c.mark_x, c.mark_y), mark) << "drawn again on the way back";
  EXPECT_TRUE(shows(50, 420, "ESC -> EXIT"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Screens, Idle_screens_test,
    ::testing::Values(
        Idle_case{"menu",               {},                   300, 300, {KEY_4, KEY_ENTER}},
        Idle_case{"help",               {KEY_4},              50,  160, {KEY_ENTER}},
        Idle_case{"credits",            {KEY_0},              50,  200, {KEY_ENTER}},
        Idle_case{"stats",              {KEY_8},              50,  160, {KEY_ENTER}},
        Idle_case{"difficulty",         {KEY_2},              50,  160, {KEY_1}},
        Idle_case{"high_scores",        {KEY_9},              50,  160, {KEY_ENTER}},
        Idle_case{"high_scores_asking", {KEY_9, KEY_R},       50,  320, {KEY_N, KEY_ENTER}},
        Idle_case{"change_player",      {KEY_6},              50,  160, {KEY_1}},
        Idle_case{"mission_choice",     {KEY_3},              50,  160, {KEY_1, KEY_ESC, KEY_Y}},
        Idle_case{"options",            {KEY_5},              50,  160, {KEY_ESC}},
        Idle_case{"settings",           {KEY_5, KEY_S},       50,  160, {KEY_ESC, KEY_ESC}},
        Idle_case{"controls",           {KEY_5, KEY_S, KEY_UP, KEY_ENTER},
                                                              50,  160, {KEY_ESC, KEY_ESC, KEY_ESC}},
        Idle_case{"key_for_an_action",  {KEY_5, KEY_S, KEY_UP, KEY_ENTER, KEY_ENTER},
                                                              50,  160,
                                                              {KEY_ESC, KEY_ESC, KEY_ESC, KEY_ESC}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
