#include "screens/game_options.h"

#include <allegro.h>

#include <algorithm>

#include "base/preferences.h"
#include "base/settings.h"
#include "platform/seam.h"
#include "platform/sound.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// The screen draws into a panel of its own, copied into the menu panel in one piece.
constexpr int options_panel_width = 330;
constexpr int options_panel_height = 291;

void draw_options(BITMAP* panel, const Settings& shown, const Preferences& preferred) {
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
  // Beside the settings, the preferences.
  print_text(panel, x, 190, white(), "Press LEFT or RIGHT ARROW for volume.");
  print_text(panel, x, 210, white(), preferred.volume == 0 ? "Volume: %d (off)" : "Volume: %d",
             preferred.volume);
  print_text(panel, x, 240, white(), "Press W to change the window scale.");
  print_text(panel, x, 260, white(), "Window scale: %d (%d x %d)", preferred.scale,
             640 * preferred.scale, 480 * preferred.scale);
  print_text(panel, x, 280, white(), "The scale too needs a restart.");
}

}  // namespace

void game_options(int32_t* delay_pointer) {
  // A missing or damaged file shows what start-up made of it: a window at speed 7.
  Settings shown = read_settings(settings_file);
  Preferences preferred = read_preferences(preferences_file);
  BITMAP* panel = create_bitmap(options_panel_width, options_panel_height);
  clear_to_color(panel, black());

  bool left = false;
  while (!left) {
    seam_poll();
    draw_options(panel, shown, preferred);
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
      write_preferences(preferences_file, preferred);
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
    // The volume is heard at once; the key's own sound tells how loud.
    const int volume_step = (key[KEY_RIGHT] ? 1 : 0) - (key[KEY_LEFT] ? 1 : 0);
    if (key[KEY_LEFT] || key[KEY_RIGHT]) {
      preferred.volume =
          std::clamp(preferred.volume + volume_step, quietest_volume, loudest_volume);
      preferences.volume = preferred.volume;
      set_sound_volume(preferred.volume);
      play_sound(Sound::menu_key);
      seam_rest(200);
    }
    if (key[KEY_W]) {
      play_sound(Sound::menu_key);
      preferred.scale = preferred.scale == largest_scale ? smallest_scale : preferred.scale + 1;
      seam_rest(200);
    }
    masked_blit(panel, screen, 0, 0, panel_left, panel_top, panel->w, panel->h);
    clear_to_color(panel, black());
  }
  destroy_bitmap(panel);
}
