#include "program/init.h"

#include <allegro.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/icon.h"
#include "base/messages.h"
#include "base/pictures.h"
#include "base/preferences.h"
#include "base/settings.h"
#include "base/table_address.h"
#include "platform/ground/drawing.h"
#include "platform/ground/sleep.h"
#include "platform/input/pad.h"
#include "platform/seam.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "platform/window/display.h"
#include "platform/window/full_screen.h"
#include "platform/window/message_box.h"

namespace {

constexpr int window_icon_size = 64;

[[noreturn]] void give_up(const std::string& text) {
  tell_player_before_start(text);
  exit(-1);
}

// The window's icon, drawn from the player's jet as the desktop's menu entry is; none when the
// picture is missing (which the menu tells in its turn).
std::vector<unsigned char> window_icon() {
  BITMAP* jet = load_checked_bmp("data/pa_fighter.bmp");
  if (jet == nullptr) {
    return {};
  }
  std::vector<unsigned char> icon = icon_of(jet, window_icon_size);
  destroy_bitmap(jet);
  return icon;
}

}  // namespace

void tell_player_before_start(const std::string& text) {
  allow_message_boxes();
  tell_player(text.c_str());
}

Settings apply_start_settings() {
  const Settings settings = read_settings(settings_file);
  delay = delay_for_game_speed(settings.game_speed);
  return settings;
}

void init(int scale) {
  const Settings settings = apply_start_settings();
  preferences = read_preferences(preferences_file);
  take_table_address_variable(preferences);
  if (scale != 0) {
    preferences.scale = scale;
  }
  // Every sleep of the game is on this thread.
  sleep_precisely();
  if (!start_drawing()) {
    give_up("the game cannot start: its drawing library could not start.");
  }

  const std::vector<unsigned char> icon = window_icon();
  Display_options display;
  display.full_screen = settings.screen_mode == screen_mode_full_screen;
  display.scale = preferences.scale;
  display.vsync = preferences.vsync;
  display.icon_rgba = icon.empty() ? nullptr : icon.data();
  display.icon_size = window_icon_size;
  std::string why;
  if (!open_display(display, why)) {
    give_up("the game cannot start: " + why +
            ". It needs a graphical desktop (X11, with DISPLAY set, or Wayland).");
  }

  start_pads();
  set_bindings(preferences.bindings);
  set_pause_on_focus_loss(preferences.pause_on_focus_loss);
  set_sound_volume(preferences.volume);
  set_music_volume(preferences.music);
  // Opening the sound device takes a while on some desktops (and longest where there is none):
  // the first picture comes first.
  after_first_picture([] {
    start_sound();
    start_music();
  });
}

void deinit() {
  after_first_picture(nullptr);
  // A switch made in the flight the window was closed in is kept all the same.
  tell_full_screen_switch();
  on_full_screen_switch(nullptr);
  clear_keybuf();
  stop_pads();
  stop_music();
  stop_sound();
  close_display();
  end_sdl();
}
