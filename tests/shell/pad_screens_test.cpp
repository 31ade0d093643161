// Every screen of the menu with the pad: the lists walked with a marker, the screens left with a
// or b, the options, settings and controls, the prompts and the name. The virtual keyboard's
// scripted pad stands in for SDL's here; tests/shell/pad_session_test.cpp goes through SDL.

#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "base/preferences.h"
#include "base/settings.h"
#include "profiles/profile_screens.h"
#include "program/startup.h"
#include "screens/difficulty.h"
#include "shell/mission_choice.h"
#include "support/game_test.h"
#include "support/look.h"
#include "ui/pad_list.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// The marker's box in the panel's margin, left of the texts at x = 50.
constexpr int marker_left = 36;
constexpr int marker_right = 43;
// The arrow's widest row, three rows down its line, reaches from x = 36 to 42.
constexpr int marker_middle_x = 39;

class Pad_screens_test : public Game_test {
 public:
  // A button held for 100 ms, then 300 ms for the screen to act on it.
  Pad_screens_test& tap(Pad_button button) {
    keys.pad_press(button, 100).wait(300);
    return *this;
  }
  // The stick pushed all the way one way for 100 ms and let go, then 300 ms.
  Pad_screens_test& push(int x, int y) {
    keys.pad_stick(x, y).wait(100).pad_stick(0, 0).wait(300);
    return *this;
  }
  Pad_screens_test& up() { return push(0, -128); }
  Pad_screens_test& down() { return push(0, 128); }
  Pad_screens_test& left() { return push(-128, 0); }
  Pad_screens_test& right() { return push(128, 0); }

 protected:
  // Whether the margin beside the texts is black but for the marker beside the line at `y`
  // (none for a negative `y`).
  ::testing::AssertionResult marker_at(int y) {
    if (y >= 0 && getpixel(screen, marker_middle_x, y + 3) != gold()) {
      return ::testing::AssertionFailure() << "no marker beside the line at y = " << y;
    }
    for (int row = panel_top; row <= panel_bottom; ++row) {
      if (y >= 0 && row >= y && row < y + 8) {
        continue;
      }
      for (int x = marker_left; x <= marker_right; ++x) {
        if (getpixel(screen, x, row) != black()) {
          return ::testing::AssertionFailure() << "something at (" << x << ", " << row << ")";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult no_marker() { return marker_at(-1); }

  Checkpoints look;
};

TEST_F(Pad_screens_test, TheProfileChoiceWalksOneEntryAPushWrapsAndTakesTheMarkedOneWithA) {
  folder.write("data/3.kro", "CAT\n300\n0\n2");
  keys.wait_until(100);
  look.at(90, [this] { EXPECT_TRUE(no_marker()) << "nothing until the pad is used"; });
  down();
  look.at(450, [this] { EXPECT_TRUE(marker_at(200)); });
  down();
  look.at(850, [this] { EXPECT_TRUE(marker_at(220)); });
  down();
  look.at(1250, [this] { EXPECT_TRUE(marker_at(180)) << "round from the last to the first"; });
  up();
  look.at(1650, [this] { EXPECT_TRUE(marker_at(220)) << "and back"; });
  tap(pad_a);
  look.at(2800, [this] {
    EXPECT_TRUE(shows(50, 160, "Current player: 3. CAT"));
    EXPECT_TRUE(no_marker()) << "the pad is not used on the menu yet";
  });
  keys.wait_until(2900).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 6);
}

TEST_F(Pad_screens_test, TheMainMenuEndsWithTheWayOutWhichAEndsTheGameAndBDoesNothing) {
  keys.press(KEY_1, 100).wait_until(1000);
  tap(pad_b);
  look.at(1350, [this] {
    EXPECT_TRUE(shows(50, 420, "ESC -> EXIT")) << "still the menu";
    EXPECT_TRUE(marker_at(200)) << "on the first entry";
  });
  up();
  look.at(1750, [this] { EXPECT_TRUE(marker_at(420)); });
  down();
  look.at(2150, [this] { EXPECT_TRUE(marker_at(200)); });
  up().tap(pad_a);
  look.install(keys);
  // The game ends at the a, long before the script runs out.
  keys.set_patience(1000);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 3);
  EXPECT_LT(keys.now(), 2700);
}

TEST_F(Pad_screens_test, AScreenLeftWithThePadFindsItsMarkerOnTheEntryLastTaken) {
  folder.write("data/1.kro", "ACE\n100\n0\n1");
  folder.write("data/2.kro", "BAT\n200\n0\n2");
  keys.wait_until(100);
  down().tap(pad_a);  // profile 2
  keys.wait_until(1500);
  down().down().down().tap(pad_a);  // 4. View help
  look.at(3200, [this] { EXPECT_TRUE(shows(50, 160, "STEERING:")); });
  keys.wait_until(3300);
  tap(pad_b);
  look.at(3900, [this] {
    EXPECT_TRUE(shows(50, 270, "4. View help"));
    EXPECT_TRUE(marker_at(270)) << "back on the entry taken";
  });
  keys.wait_until(4000);
  down().down().tap(pad_a);  // 6. Change player
  keys.wait_until(5500);
  look.at(5450, [this] {
    EXPECT_TRUE(shows(50, 160, "Select player by pressing number: "));
    EXPECT_TRUE(no_marker()) << "not until the pad is used on this visit";
  });
  tap(pad_a);  // the profile taken last time
  look.at(6800, [this] {
    EXPECT_TRUE(shows(50, 160, "Current player: 2. BAT"));
    EXPECT_TRUE(marker_at(310)) << "the menu's own marker, on the entry taken";
  });
  keys.wait_until(6900).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 4);
}

TEST_F(Pad_screens_test, TheDifficultyWrapsFromTheFirstEntryToTheLast) {
  keys.press(KEY_1, 100).wait_until(1000).press(KEY_2, 100).wait_until(1500);
  up();
  look.at(1850, [this] {
    EXPECT_TRUE(shows(50, 160, "Select difficulty: "));
    EXPECT_TRUE(marker_at(240));
  });
  tap(pad_a);
  keys.wait_until(3000).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 1);
  EXPECT_EQ(difficulty, 3);
}

std::string flown;
void fly_1(Player&, int32_t*) {
  flown += "1";
}
void fly_2(Player&, int32_t*) {
  flown += "2";
}

TEST_F(Pad_screens_test, TheMissionChoiceWalksTheMissionsOpen) {
  const struct {
    const char* what;
    bool isles_open;
    int pushes;  // down for more than 0, up for less
    const char* flown;
  } cases[] = {
      {"THE BASE alone: down comes round to it", false, 1, "1"},
      {"down to ISLES", true, 1, "2"},
      {"down twice: round to THE BASE", true, 2, "1"},
      {"up from THE BASE: round to ISLES", true, -1, "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forget_pad_marks();
    Virtual_keyboard choice;
    set_input_clock(&choice);
    choice.wait(300);
    for (int p = 0; p < (c.pushes < 0 ? -c.pushes : c.pushes); ++p) {
      choice.pad_stick(0, c.pushes < 0 ? -128 : 128).wait(100).pad_stick(0, 0).wait(300);
    }
    choice.pad_press(pad_a, 100);
    Player player;
    player.fill_scores(0, c.isles_open ? 1000 : 0);
    flown.clear();
    choose_mission(player, ptr, fly_1, fly_2);
    EXPECT_EQ(flown, c.flown);
    set_input_clock(&keys);
  }
}

// The screens left with ENTER: a or b leaves, no other button does.
struct Leave_case {
  const char* name;
  int open;  // the menu's key
  int y;     // a line of the screen, at x = 50
  const char* text;
  Pad_button leave;
};

class Leave_test : public Pad_screens_test, public ::testing::WithParamInterface<Leave_case> {};

TEST_P(Leave_test, AOrBLeavesAsEnterDoes) {
  const Leave_case& c = GetParam();
  keys.press(KEY_1, 100).wait_until(1000).press(c.open, 100).wait_until(1500);
  tap(pad_y).tap(pad_start).tap(pad_back).tap(pad_leftshoulder);
  if (c.open != KEY_9) {
    tap(pad_x);  // which asks for the high scores' reset
  }
  look.at(3100, [this, &c] { EXPECT_TRUE(shows(50, c.y, c.text)) << "still up"; });
  keys.wait_until(3100);
  tap(c.leave);
  look.at(4300, [this, &c] {
    EXPECT_TRUE(shows(50, 420, "ESC -> EXIT"));
    EXPECT_FALSE(shows(50, c.y, c.text));
  });
  keys.wait_until(4400).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 2);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Screens, Leave_test,
    ::testing::Values(
        Leave_case{"help_a",         KEY_4, 160, "STEERING:",               pad_a},
        Leave_case{"help_b",         KEY_4, 160, "STEERING:",               pad_b},
        Leave_case{"credits_a",      KEY_0, 270, "Press ENTER to continue", pad_a},
        Leave_case{"credits_b",      KEY_0, 270, "Press ENTER to continue", pad_b},
        Leave_case{"stats_a",        KEY_8, 160, "PLAYER STATS:",           pad_a},
        Leave_case{"stats_b",        KEY_8, 160, "PLAYER STATS:",           pad_b},
        Leave_case{"high_scores_a",  KEY_9, 160, "HIGH SCORES",             pad_a},
        Leave_case{"high_scores_b",  KEY_9, 160, "HIGH SCORES",             pad_b}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Pad_screens_test, XAsksToResetTheHighScoresAndTheQuestionTakesThePadsAnswers) {
  const std::string table = "ACE\n9000\nBAT\n400\nCAT\n300\nDOG\n200\nEEL\n100\n";
  folder.write("data/high_scores.kro", table);
  keys.press(KEY_1, 100).wait_until(1000).press(KEY_9, 100).wait_until(1500);
  tap(pad_x);
  look.at(1850, [this] { EXPECT_TRUE(shows(50, 320, "Confirm Yes/No (Y/N)")); });
  tap(pad_b);
  look.at(2250, [this] {
    EXPECT_TRUE(blank(50, 320, 20)) << "refused";
    EXPECT_TRUE(shows(50, 160, "HIGH SCORES"));
  });
  tap(pad_x);
  look.at(2650, [this, table] {
    EXPECT_TRUE(shows(50, 320, "Confirm Yes/No (Y/N)"));
    EXPECT_EQ(folder.read("data/high_scores.kro"), table);
  });
  tap(pad_a);
  keys.wait_until(3500).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 3);
  EXPECT_EQ(folder.read("data/high_scores.kro"), "---\n0\n---\n0\n---\n0\n---\n0\n---\n0\n");
}

TEST_F(Pad_screens_test, TheDeletionTakesBackOrAForYesAndStartOrBForNo) {
  const struct {
    Pad_button answer;
    bool deleted;
  } cases[] = {{pad_a, true}, {pad_back, true}, {pad_b, false}, {pad_start, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(pad_button_name(c.answer));
    folder.write("data/1.kro", "ACE\n100\n0\n2");
    Virtual_keyboard prompt;
    set_input_clock(&prompt);
    prompt.wait(300).pad_press(pad_x, 100).wait(300).pad_press(c.answer, 100);
    Player current;
    current.set_name("ACE");
    current.slot = 1;
    delete_current_player(current);
    EXPECT_GE(prompt.now(), 700) << "x answered nothing";
    EXPECT_EQ(current.return_name(), c.deleted ? "---" : "ACE");
    EXPECT_EQ(folder.read("data/1.kro"), c.deleted ? "---\n0\n0\n1" : "ACE\n100\n0\n2");
    set_input_clock(&keys);
  }
}

TEST_F(Pad_screens_test, OptionsSettingsAndControlsTakeTheDpadAsArrowsAForTheirKeyAndBForEsc) {
  folder.write(settings_file, "1\n7\n");
  keys.press(KEY_1, 100).wait_until(1000).press(KEY_5, 100).wait_until(1500);
  up();        // game speed 8
  tap(pad_a);  // full screen, as SPACE
  tap(pad_x);  // the settings, as S
  down();      // music volume
  right();     // one louder
  look.at(3050, [this] {
    EXPECT_TRUE(shows(41, 148 + 10, "SETTINGS"));
    EXPECT_TRUE(shows(41, 148 + 95, ">"));
  });
  for (int row = 0; row < 4; ++row) {
    down();  // to Controls
  }
  tap(pad_a);  // the controls, as ENTER
  down();      // Right
  tap(pad_a);  // bind it, as ENTER
  tap(pad_y);  // the button to bind
  look.at(6650, [this] { EXPECT_TRUE(shows(41, 148 + 245, "Right is button y.")); });
  tap(pad_x);  // the defaults again, as BACKSPACE
  look.at(7050,
          [this] { EXPECT_TRUE(shows(41, 148 + 245, "Every action has its default again.")); });
  up();  // Left
  tap(pad_a);
  tap(pad_leftshoulder);
  // Each screen left pauses 300 ms, and the one it goes back to 200 more.
  tap(pad_b);  // saves the controls, as ESC
  keys.wait(300);
  tap(pad_b);  // and the settings
  keys.wait(300);
  tap(pad_b);  // and the options
  look.at(10500, [this] { EXPECT_TRUE(shows(50, 420, "ESC -> EXIT")); });
  keys.wait_until(10600).press(KEY_ESC, 100);
  look.install(keys);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(look.run(), 4);
  EXPECT_EQ(folder.read(settings_file), "2\n8\n");
  const Preferences saved = read_preferences(preferences_file);
  EXPECT_EQ(saved.music, default_preferences.music + 1);
  EXPECT_EQ(saved.bindings.buttons[action_left], pad_leftshoulder);
  EXPECT_EQ(saved.bindings.buttons[action_right], pad_none) << "the defaults, given back";
}

TEST_F(Pad_screens_test, TheNameIsChosenLetterByLetterFromAWithTheStickAndTheButtons) {
  constexpr int y = 200;
  look.at(90, [this] { EXPECT_TRUE(blank(50, y, 2)) << "nothing until the pad is used"; });
  keys.wait(100);
  up().up();
  look.at(850, [this] {
    EXPECT_TRUE(shows(50, y, "C", gold())) << "from A, up twice";
    EXPECT_EQ(getpixel(screen, 50, y + 9), gold()) << "underlined";
  });
  tap(pad_a);
  look.at(1250, [this] {
    EXPECT_TRUE(shows(50, y, "C")) << "taken";
    EXPECT_EQ(getpixel(screen, 50, y + 9), black());
    EXPECT_TRUE(shows(60, y, "A", gold())) << "the next place starts at A";
  });
  down();
  look.at(1650, [this] { EXPECT_TRUE(shows(60, y, "Z", gold())) << "round from A to Z"; });
  right();  // takes it, as a does
  look.at(2050, [this] {
    EXPECT_TRUE(shows(60, y, "Z"));
    EXPECT_TRUE(shows(70, y, "A", gold()));
  });
  tap(pad_x);  // deletes Z, as SPACE does
  look.at(2450, [this] {
    EXPECT_TRUE(shows(50, y, "C"));
    EXPECT_TRUE(shows(60, y, "A", gold()));
    EXPECT_TRUE(blank(70, y, 1));
    EXPECT_EQ(getpixel(screen, 70, y + 9), black());
  });
  left();          // deletes C
  tap(pad_start);  // an empty name is not taken
  look.at(3250, [this] {
    EXPECT_TRUE(shows(50, y, "A", gold()));
    EXPECT_TRUE(shows(50, 160, "Enter name: ")) << "still asking";
  });
  up();
  tap(pad_a);
  tap(pad_start);  // accepts, as ENTER does
  look.install(keys);
  Player current;
  current.slot = 1;
  set_name(current);
  EXPECT_EQ(look.run(), 7);
  EXPECT_EQ(current.return_name(), "B");
  EXPECT_EQ(folder.read("data/1.kro"), "B\n0\n0\n1");
}

}  // namespace
