/*
 * Plays scripted keys and pad buttons through the controls screen and checks what it draws, what
 * it saves and what is in force afterwards. The fixture's constructor scripts the way in, each
 * test adds its own steps and registers looks at the script's cursor, and run() adds the way out.
 * The screens run only inside run(), in game_options, so the looks must be installed before it and
 * the saved file read after it.
 */
#include <allegro.h>

#include <string>

#include "base/game_state.h"
#include "base/preferences.h"
#include "platform/input/pad.h"
#include "platform/seam.h"
#include "screens/game_options.h"
#include "support/game_test.h"
#include "support/look.h"
#include "support/virtual_pad.h"

namespace {

// The controls write into the options screen's panel, copied to the menu panel at (31, 148).
constexpr int text_x = 31 + 10;
constexpr int label_x = text_x + 16;
constexpr int key_x = label_x + 96;
constexpr int pad_x = key_x + 88;
constexpr int panel_y = 148;
// Action n has its row at first_row + n * 20: Up is row 2 at 278, Rocket row 4 at 318, Machine gun
// row 5 at 338.
constexpr int first_row = panel_y + 90;
// The seven rows take 140 from 238 on, and the message stands 15 below them, at 393.
constexpr int message_y = first_row + 7 * 20 + 15;
constexpr int note_y = message_y + 20;

class Controls_screen_test : public Game_test {
 protected:
  // From the options screen: S for the settings, up to the controls (the last line) and ENTER.
  Controls_screen_test() {
    keys.wait(20).press(KEY_S, 100).wait(300);
    keys.press(KEY_UP, 100).wait(200);
    keys.press(KEY_ENTER, 100).wait(300);
  }
  // The pause after the key is let go keeps two steps on the same key apart as two presses.
  void step(int scancode) { keys.press(scancode, 100).wait(200); }
  // ESC from the controls, the settings and the options screen.
  void run() {
    // One ESC for each of the three nested screens; with one too few, game_options would not
    // return.
    for (int k = 0; k < 3; ++k) {
      keys.press(KEY_ESC, 100).wait(600);
    }
    folder.write("data/settings.kro", "1\n7\n");
    game_options(ptr_delay);
  }
  std::string saved() const { return folder.read(preferences_file); }
};

TEST_F(Controls_screen_test, KeysAndButtonsAreBoundSavedAndFlownWithAtOnce) {
  Checkpoints looks;
  // Down to the rocket: ENTER, then K.
  for (int k = 0; k < 4; ++k) {
    step(KEY_DOWN);
  }
  step(KEY_ENTER);
  // The cursor is the script's time so far, so this look is taken after the ENTER above and before
  // the K below.
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, message_y, "Press a key or a button for Rocket."));
  });
  step(KEY_K);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(label_x, first_row + 4 * 20, "Rocket"));
    EXPECT_TRUE(shows(key_x, first_row + 4 * 20, "K"));
    EXPECT_TRUE(shows(text_x, message_y, "Rocket is K."));
  });
  // The gun may not take K too; it takes the left shoulder instead.
  step(KEY_DOWN);
  step(KEY_ENTER);
  step(KEY_K);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, message_y, "K flies Rocket already."));
    EXPECT_TRUE(shows(key_x, first_row + 5 * 20, "S"));
  });
  // The refused K bound nothing, so the gun has to be asked for again before the button can be
  // given to it.
  step(KEY_ENTER);
  keys.pad_press(pad_leftshoulder, 100).wait(200);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(pad_x, first_row + 5 * 20, "leftshoulder"));
    EXPECT_TRUE(shows(text_x, message_y, "Machine gun is button leftshoulder."));
    EXPECT_TRUE(shows(pad_x, first_row, "stick"));
    EXPECT_TRUE(shows(pad_x, first_row + 4 * 20, "a"));
    EXPECT_TRUE(shows(text_x, note_y, "The stick and the d-pad always steer."));
  });
  // ESC while waiting leaves the blast as it was.
  step(KEY_DOWN);
  step(KEY_ENTER);
  step(KEY_ESC);
  looks.install(keys);
  run();
  // A look that never came due would check nothing and fail nothing, so the number taken is
  // compared with the four registered above.
  EXPECT_EQ(looks.run(), 4) << "every look was taken";
  const std::string file = saved();
  // The gun still has S, its key from before the refused K, and the blast D. The line breaks at
  // both ends make sure that whole lines are matched.
  EXPECT_NE(file.find("\nkey_rocket K\nkey_gun S\nkey_blast D\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\npad_rocket a\npad_gun leftshoulder\npad_blast x\n"), std::string::npos)
      << file;
  EXPECT_EQ(bindings_in_force().keys[action_rocket], KEY_K) << "in force at once";
  EXPECT_EQ(preferences.bindings.buttons[action_gun], pad_leftshoulder);
}

TEST_F(Controls_screen_test, APadThroughSdlBindsAButtonOrATriggerByPressingItButNeverItsDpad) {
  start_pads();
  Virtual_pad pad;
  keys.read_pads_through_sdl(true);
  Checkpoints looks;
  // Down to Up: ENTER, then the d-pad up, which steers and binds nothing, then a trigger.
  step(KEY_DOWN);
  step(KEY_DOWN);
  step(KEY_ENTER);
  // Pushed up and let go again while the screen waits for a button: the look after it must find
  // the question still open and "stick" still in the row.
  keys.pad_stick(0, -128).wait(100).pad_stick(0, 0).wait(200);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(text_x, message_y, "Press a key or a button for Up."));
    EXPECT_TRUE(shows(pad_x, first_row + 2 * 20, "stick"));
  });
  keys.pad_press(pad_righttrigger, 100).wait(200);
  looks.at(keys.cursor(), [this] {
    EXPECT_TRUE(shows(pad_x, first_row + 2 * 20, "righttrigger"));
    EXPECT_TRUE(shows(text_x, message_y, "Up is button righttrigger."));
  });
  looks.install(keys);
  // The scripted stick is shown on SDL's pad as its d-pad.
  const auto look = keys.on_poll;
  keys.on_poll = [&] {
    Pad_state shown = keys.pad();
    shown.stick_y = 0;
    pad.show(shown).hold("dpup", keys.pad().stick_y < 0);
    look();
  };
  run();
  stop_pads();
  EXPECT_EQ(looks.run(), 2) << "every look was taken";
  EXPECT_NE(saved().find("\npad_up righttrigger\n"), std::string::npos) << saved();
}

TEST_F(Controls_screen_test, BackspaceGivesEveryActionItsDefault) {
  // Three bindings other than the defaults, so that giving the defaults back has something to
  // change.
  folder.write(preferences_file, "key_left J\nkey_blast SPACE\npad_up y\n");
  step(KEY_BACKSPACE);
  look_at(keys, keys.cursor(), [this] {
    EXPECT_TRUE(shows(key_x, first_row, "LEFT"));
    EXPECT_TRUE(shows(text_x, message_y, "Every action has its default again."));
  });
  run();
  // Read back through the game's own reader, so the check does not depend on how the file writes a
  // default.
  const Preferences read = read_preferences(preferences_file);
  for (int a = 0; a < action_count; ++a) {
    EXPECT_EQ(read.bindings.keys[a], actions[a].default_key) << actions[a].name;
    EXPECT_EQ(read.bindings.buttons[a], actions[a].default_button) << actions[a].name;
  }
}

TEST_F(Controls_screen_test, ADamagedFileShowsTheDefaultsOfWhatItCannotFlyWith) {
  // K is given to two actions, and both fall back to their defaults, A and S; ESC is not taken for
  // the blast, which shows D. W for up is good and must survive the damage around it.
  folder.write(preferences_file, "key_rocket K\nkey_gun K\nkey_blast ESC\nkey_up W\n\x01\x02\n");
  look_at(keys, keys.cursor(), [this] {
    EXPECT_TRUE(shows(key_x, first_row + 2 * 20, "W"));
    EXPECT_TRUE(shows(key_x, first_row + 4 * 20, "A"));
    EXPECT_TRUE(shows(key_x, first_row + 5 * 20, "S"));
    EXPECT_TRUE(shows(key_x, first_row + 6 * 20, "D"));
  });
  run();
  EXPECT_NE(saved().find("key_up W\n"), std::string::npos);
}

}  // namespace
