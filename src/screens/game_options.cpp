#include "screens/game_options.h"

#include <allegro.h>

#include "main/settings.h"
#include "platform/seam.h"
#include "shell/panel.h"
#include "shell/text.h"

namespace {

// The screen draws into a panel of its own, copied into the menu panel in one piece.
constexpr int options_panel_width = 330;
constexpr int options_panel_height = 291;

void draw_options(BITMAP* panel, const Settings& shown) {
  const int x = 10;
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
}

}  // namespace

void game_options(int32_t* delay_pointer) {
  // A missing or damaged file shows what start-up made of it: a window at speed 7.
  Settings shown = read_settings(settings_file);
  BITMAP* panel = create_bitmap(options_panel_width, options_panel_height);
  clear_to_color(panel, black());

  bool left = false;
  while (!left) {
    seam_poll();
    draw_options(panel, shown);
    // Two tests, one after the other: a press held past the pause switches back again.
    if (key[KEY_SPACE] && shown.screen_mode == screen_mode_full_screen) {
      shown.screen_mode = screen_mode_window;
      seam_rest(200);
    }
    if (key[KEY_SPACE] && shown.screen_mode == screen_mode_window) {
      shown.screen_mode = screen_mode_full_screen;
      seam_rest(200);
    }
    if (key[KEY_ESC]) {
      write_settings(settings_file, shown);
      left = true;
      seam_rest(300);
    }
    if (key[KEY_UP]) {
      seam_rest(200);
      if (shown.game_speed <= fastest_game_speed - 1) {
        ++shown.game_speed;
      }
      *delay_pointer = delay_for_game_speed(shown.game_speed);
    }
    if (key[KEY_DOWN]) {
      seam_rest(200);
      if (shown.game_speed >= slowest_game_speed + 1) {
        --shown.game_speed;
      }
      *delay_pointer = delay_for_game_speed(shown.game_speed);
    }
    masked_blit(panel, screen, 0, 0, panel_left, panel_top, panel->w, panel->h);
    clear_to_color(panel, black());
  }
  destroy_bitmap(panel);
}
