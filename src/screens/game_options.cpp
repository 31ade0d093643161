#include "screens/game_options.h"

#include <allegro.h>

#include "base/settings.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "platform/window/full_screen.h"
#include "screens/player_settings.h"
#include "ui/pad_keys.h"
#include "ui/screen_panel.h"
#include "ui/text.h"

namespace {

// b leaves as ESC does, the d-pad is the arrows, a switches the screen mode as SPACE does and x
// opens the settings as S does.
constexpr Pad_key options_keys[] = {{pad_b, KEY_ESC},
                                    {pad_way_up, KEY_UP},
                                    {pad_way_down, KEY_DOWN},
                                    {pad_way_left, KEY_LEFT},
                                    {pad_way_right, KEY_RIGHT},
                                    {pad_a, KEY_SPACE},
                                    {pad_x, KEY_S}};

void draw_options(BITMAP* panel, const Settings& shown) {
  const int x = Screen_panel::text_x;
  print_text(panel, x, 10, white(), "Press UP ARROW to increase game speed");
  print_text(panel, x, 30, white(), "and DOWN ARROW to decrease it.");
  print_text(panel, x, 50, white(), "Press SPACE to switch screen mode.");
  print_text(panel, x, 70, white(), "Current game speed: %d", shown.game_speed);
  print_text(panel, x, 90, white(), "%s",
             shown.screen_mode == screen_mode_full_screen ? "Screen mode: FULLSCREEN (640 x 480)"
                                                          : "Screen mode: WINDOWED (640 x 480)");
  print_text(panel, x, 110, white(), "Press ESC to quit options.");
  print_text(panel, x, 140, white(), "Changing screen mode requires");
  print_text(panel, x, 160, white(), "restarting game.");
  // Beside the game's own options, the way to the player's settings.
  print_text(panel, x, 190, white(), "Press S for sound, window and controls.");
}

// The panel shows nothing of the settings but these two.
bool same_lines(const Settings& a, const Settings& b) {
  return a.game_speed == b.game_speed && a.screen_mode == b.screen_mode;
}

}  // namespace

void game_options(int32_t* delay_pointer) {
  // A missing or damaged file shows what start-up made of it: a window at speed 7.
  Settings shown = read_settings(settings_file);
  Screen_panel panel;
  // What the panel on the screen shows. It is drawn again only when that changes, or after the
  // settings screen has drawn over it: an idle screen draws nothing.
  Settings on_screen = shown;
  bool drawn_over = true;
  // ALT+ENTER or F11 pressed while the screen is open switch the screen mode it shows (and
  // saves) as well: the last choice made holds, whichever way it was made.
  bool full_screen = full_screen_now();

  bool left = false;
  while (!left) {
    seam_poll();
    press_pad_keys(options_keys);
    if (full_screen_now() != full_screen) {
      full_screen = !full_screen;
      shown.screen_mode = full_screen ? screen_mode_full_screen : screen_mode_window;
    }
    // The pass shows the options as they were when it began.
    const Settings at_start = shown;
    // Two tests, one after the other: a press held past the pause switches back again.
    if (key[KEY_SPACE] && shown.screen_mode == screen_mode_full_screen) {
      play_sound(Sound::menu_key);
      shown.screen_mode = screen_mode_window;
      seam_rest(200);
    }
    if (key[KEY_SPACE] && shown.screen_mode == screen_mode_window) {
      play_sound(Sound::menu_key);
      shown.screen_mode = screen_mode_full_screen;
      seam_rest(200);
    }
    // Closing the window keeps what was set, as ESC does.
    if (key[KEY_ESC] || seam_close_requested()) {
      play_sound(Sound::menu_key);
      write_settings(settings_file, shown);
      left = true;
      seam_rest(300);
    }
    if (key[KEY_UP]) {
      play_sound(Sound::menu_key);
      seam_rest(200);
      if (shown.game_speed <= fastest_game_speed - 1) {
        ++shown.game_speed;
      }
      *delay_pointer = delay_for_game_speed(shown.game_speed);
    }
    if (key[KEY_DOWN]) {
      play_sound(Sound::menu_key);
      seam_rest(200);
      if (shown.game_speed >= slowest_game_speed + 1) {
        --shown.game_speed;
      }
      *delay_pointer = delay_for_game_speed(shown.game_speed);
    }
    if (key[KEY_S] && !left) {
      play_sound(Sound::menu_key);
      player_settings();
      drawn_over = true;
    }
    if (drawn_over || !same_lines(at_start, on_screen)) {
      draw_options(panel.bitmap(), at_start);
      panel.show();
      on_screen = at_start;
      drawn_over = false;
    }
  }
}
