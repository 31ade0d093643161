// The world table's two rows of the settings, below the controls, and the screen its address is
// typed on.

#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "base/preferences.h"
#include "screens/game_options.h"
#include "support/game_test.h"
#include "support/look.h"

namespace {

constexpr int text_x = 31 + 10;
constexpr int row_x = text_x + 16;
constexpr int value_x = row_x + 160;
constexpr int panel_y = 148;
// The last row in view, where the chosen row stands once the list has scrolled to it.
constexpr int last_row_y = panel_y + 75 + 5 * 20;
constexpr int typed_y = panel_y + 100;
constexpr int problem_y = panel_y + 160;

class World_table_settings_test : public Game_test {
 protected:
  // The options screen, S, UP to the controls, DOWN to the world table.
  World_table_settings_test() {
    folder.write("data/settings.kro", "1\n7\n");
    keys.wait(20).press(KEY_S, 100).wait(300);
    step(KEY_UP);
    step(KEY_DOWN);
  }
  ~World_table_settings_test() override { preferences = default_preferences; }
  void step(int scancode) { keys.press(scancode, 100).wait(250); }
  // ESC from the settings and the options.
  void run() {
    keys.press(KEY_ESC, 100).wait(500).press(KEY_ESC, 100);
    game_options(ptr_delay);
  }
};

TEST_F(World_table_settings_test, TheAddressIsTypedAndCheckedAndSendingTurnedOn) {
  Checkpoints looks;
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, last_row_y, ">"));
    EXPECT_TRUE(shows(row_x, last_row_y, "World table"));
    EXPECT_TRUE(shows(value_x, last_row_y, "OFF"));
    EXPECT_TRUE(shows(row_x, last_row_y - 20, "Controls")) << "the list scrolled by one";
  });
  step(KEY_ENTER);
  // What no address holds is not taken: the blank, the '?', the '@'.
  keys.type("http://scores example.org:8?@o");
  keys.wait(100);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, panel_y + 10, "WORLD TABLE"));
    EXPECT_TRUE(shows(text_x, typed_y, "http://scoresexample.org:8o_"));
    EXPECT_TRUE(blank(text_x, problem_y, 38));
  });
  step(KEY_ENTER);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, problem_y, "Not an address: its port is no number"));
  });
  step(KEY_DEL);
  keys.type("http://127.0.0.1:99999");
  keys.wait(100);
  step(KEY_ENTER);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, problem_y, "Not an address: its port is no number"));
  });
  for (int k = 0; k < 5; ++k) {
    step(KEY_BACKSPACE);
  }
  keys.type("8090");
  keys.wait(100);
  step(KEY_ENTER);
  keys.wait(500);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, panel_y + 10, "SETTINGS"));
    EXPECT_TRUE(shows(value_x, last_row_y, "127.0.0.1:8090"));
  });
  step(KEY_DOWN);
  step(KEY_RIGHT);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(row_x, last_row_y, "Send my flights"));
    EXPECT_TRUE(shows(value_x, last_row_y, "ON"));
  });
  // DOWN from the last row goes round to the first; UP from the first to the controls.
  step(KEY_DOWN);
  looks.at(keys.cursor(), [this] { EXPECT_TRUE(shows(row_x, panel_y + 75, "Effects volume")); });
  step(KEY_UP);
  looks.at(keys.cursor(), [this] { EXPECT_TRUE(shows(row_x, last_row_y, "Controls")); });
  looks.install(keys);
  run();
  EXPECT_EQ(looks.run(), 8);
  const std::string file = folder.read(preferences_file);
  EXPECT_NE(file.find("\nworld_table http://127.0.0.1:8090\nsend_flights 1\n"), std::string::npos)
      << file;
  EXPECT_EQ(preferences.world_table, "http://127.0.0.1:8090") << "for this run at once";
  EXPECT_TRUE(preferences.send_flights);
}

// ESC on the address's screen leaves it as it was; an address given for the run alone
// (VELMO_SCORES_URL) shows, and stays out of the file, until the player types another.
TEST_F(World_table_settings_test, AnAddressOfTheRunShowsAndIsWrittenOnlyOnceTyped) {
  preferences.world_table = "http://from-the-variable:8090";
  folder.write(preferences_file, "world_table http://from-the-file:1\n");
  look_at(keys, keys.cursor(),
          [this] { EXPECT_TRUE(shows(value_x, last_row_y, "from-the-variab...")); });
  step(KEY_ENTER);
  keys.type("/velmo");
  keys.wait(100);
  step(KEY_ESC);
  keys.wait(500);
  run();
  EXPECT_NE(folder.read(preferences_file).find("\nworld_table http://from-the-file:1\n"),
            std::string::npos);
  EXPECT_EQ(preferences.world_table, "http://from-the-variable:8090");
}

TEST_F(World_table_settings_test, AnAddressTypedOverTheRunsIsKeptAndAnEmptyOneIsNone) {
  preferences.world_table = "http://from-the-variable:8090";
  step(KEY_ENTER);
  step(KEY_DEL);
  step(KEY_ENTER);
  keys.wait(500);
  run();
  EXPECT_EQ(preferences.world_table, "");
  EXPECT_EQ(folder.read(preferences_file).find("world_table"), std::string::npos)
      << "none chosen, nothing to send: the file as it always was";
}

}  // namespace
