#include <allegro.h>

#include <string>
#include <vector>

#include "base/game_state.h"
#include "program/startup.h"
#include "shell/menu.h"
#include "support/game_test.h"

namespace {

// The menu opens on the choice of a profile; these tests take profile 1 and find the menu
// running from 1000 ms on.
constexpr int menu_ready_ms = 1000;

class Menu_test : public Game_test {
 protected:
  Menu_test() { keys.press(KEY_1).wait_until(menu_ready_ms); }
};

// The lines of the main menu, where a player finds them.
const struct {
  int y;
  const char* text;
} menu_lines[] = {
    {200, "1. Set name"},
    {220, "2. Set difficulty"},
    {240, "3. START GAME"},
    {270, "4. View help"},
    {290, "5. Game options"},
    {310, "6. Change player"},
    {330, "7. Delete current player"},
    {350, "8. Player stats"},
    {370, "9. High scores"},
    {400, "0. Credits"},
    {420, "ESC -> EXIT"},
};

TEST_F(Menu_test, ShowsThePlayerAndEveryEntryInThePanelThenEndsOnEsc) {
  folder.write("data/1.kro", "ACE\n100\n0\n2");
  keys.press(KEY_ESC);
  EXPECT_EQ(run_game(), 0);
  EXPECT_TRUE(shows(50, 160, "Current player: 1. ACE"));
  for (const auto& line : menu_lines) {
    EXPECT_TRUE(shows(50, line.y, line.text));
  }
  // The artwork stands around the panel, not in it.
  EXPECT_TRUE(blank(32, 149, 2));
  EXPECT_NE(getpixel(screen, 600, 20), makecol(0, 0, 0));
}

TEST_F(Menu_test, StartUpWritesNoFile) {
  keys.press(KEY_ESC);
  EXPECT_EQ(run_game(), 0);
  EXPECT_FALSE(folder.exists("data/settings.kro"));
  EXPECT_FALSE(folder.exists("data/1.kro"));
  EXPECT_FALSE(folder.exists("data/high_scores.kro"));
}

TEST_F(Menu_test, CloseButtonEndsTheMenuLikeEsc) {
  keys.close_window();
  EXPECT_EQ(run_game(), 0);
}

// Closing the window while any screen of the menu is up leaves the game from there, with the
// files as ESC would have left them.
struct Close_case {
  const char* screen;
  int scancode;  // the menu key that opens it; 0: the choice of a profile at the start
};

class Close_test : public Game_test, public ::testing::WithParamInterface<Close_case> {};

TEST_P(Close_test, ClosingTheWindowLeavesTheGameFromTheScreen) {
  folder.write("data/1.kro", "ACE\n100\n0\n2");
  if (GetParam().scancode != 0) {
    keys.press(KEY_1).wait_until(menu_ready_ms).press(GetParam().scancode, 100);
  }
  keys.wait(600).close_window();
  // A screen that does not see it would wait for ever.
  keys.set_patience(2000);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(folder.read("data/1.kro"), "ACE\n100\n0\n2") << "the profile as it was";
  // The options screen keeps what was set, as ESC does. Back from the mission choice, flown or
  // not, the menu brings the table up to date, as always.
  EXPECT_EQ(folder.exists("data/settings.kro"), GetParam().scancode == KEY_5);
  EXPECT_EQ(folder.exists("data/high_scores.kro"), GetParam().scancode == KEY_3);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreen, Close_test,
    ::testing::Values(Close_case{"profile_choice", 0}, Close_case{"name_entry", KEY_1},
                      Close_case{"difficulty", KEY_2}, Close_case{"mission_choice", KEY_3},
                      Close_case{"help", KEY_4}, Close_case{"options", KEY_5},
                      Close_case{"change_player", KEY_6}, Close_case{"delete_player", KEY_7},
                      Close_case{"stats", KEY_8}, Close_case{"high_scores", KEY_9},
                      Close_case{"credits", KEY_0}),
    [](const ::testing::TestParamInfo<Close_case>& info) {
      return std::string(info.param.screen);
    });

TEST_F(Menu_test, MissingPictureEndsTheGameWithAFailure) {
  folder.remove("data/menu.bmp");
  EXPECT_EQ(run_game(), 1);
}

// A table whose entries only write down that they were opened, and when.
struct Opened {
  char entry;
  int pass;
};
std::vector<Opened> opened;
Virtual_keyboard* clock_of_test = nullptr;

template <char Entry>
void open_entry(Menu_context&) {
  opened.push_back({Entry, clock_of_test->polls()});
  // Like every screen, it sleeps after acting on its key.
  seam_rest(200);
}

const Menu_entry recording_entries[] = {
    {KEY_1, 200, "1", open_entry<'1'>}, {KEY_2, 220, "2", open_entry<'2'>},
    {KEY_3, 240, "3", open_entry<'3'>}, {KEY_4, 270, "4", open_entry<'4'>},
    {KEY_5, 290, "5", open_entry<'5'>}, {KEY_6, 310, "6", open_entry<'6'>},
    {KEY_7, 330, "7", open_entry<'7'>}, {KEY_8, 350, "8", open_entry<'8'>},
    {KEY_9, 370, "9", open_entry<'9'>}, {KEY_0, 400, "0", open_entry<'0'>},
};

class Menu_keys_test : public Game_test {
 protected:
  Menu_keys_test() {
    opened.clear();
    clock_of_test = &keys;
    keys.press(KEY_1).wait_until(menu_ready_ms);
  }
  std::string run() {
    Player current;
    Player best[5];
    run_menu(current, ptr, best, recording_entries, 10);
    std::string order;
    for (const Opened& o : opened) {
      order += o.entry;
    }
    return order;
  }
};

TEST_F(Menu_keys_test, KeysHeldTogetherAreAllActedOnInOnePassInTableOrder) {
  // Each entry pauses 200 ms; the keys stay down while the pass goes through all four.
  keys.press_together({KEY_9, KEY_8, KEY_0, KEY_2}, 700).wait(300).press(KEY_ESC);
  EXPECT_EQ(run(), "2890");
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened.front().pass, opened.back().pass);
}

TEST_F(Menu_keys_test, KeyStillHeldWhenItsScreenReturnsOpensItAgain) {
  // Held for 300 ms: opened, 200 ms pause, still down, opened again, released in the pause.
  keys.press(KEY_4, 300).wait(300).press(KEY_ESC);
  EXPECT_EQ(run(), "44");
}

TEST_F(Menu_keys_test, EscTogetherWithAnEntryOpensTheEntryFirst) {
  keys.press_together({KEY_ESC, KEY_2}, 300);
  EXPECT_EQ(run(), "2");
}

TEST_F(Menu_keys_test, MenuDoesNotSleepBetweenPasses) {
  keys.press(KEY_ESC);
  EXPECT_EQ(run(), "");
  // The only pauses are those of the profile choice before the menu.
  EXPECT_EQ(keys.rests(), (std::vector<int>{200, 300, 200}));
  EXPECT_GT(keys.polls(), 10);
}

}  // namespace
