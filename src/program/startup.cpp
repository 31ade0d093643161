#include "program/startup.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/game_state.h"
#include "base/messages.h"
#include "base/pictures.h"
#include "base/preferences.h"
#include "base/settings.h"
#include "platform/display.h"
#include "platform/music.h"
#include "platform/pad.h"
#include "platform/seam.h"
#include "platform/sound.h"
#include "profiles/high_scores.h"
#include "profiles/player.h"
#include "program/command_line.h"
#include "program/data_lock.h"
#include "program/replay_command.h"
#include "shell/menu.h"

namespace {

constexpr const char* data_folder = "data";

[[noreturn]] void give_up(const char* what, const char* library_text) {
  std::string text = what;
  if (library_text[0] != '\0') {
    text += "\n";
    text += library_text;
  }
  tell_player(text.c_str());
  exit(-1);
}

}  // namespace

Settings apply_start_settings() {
  const Settings settings = read_settings(settings_file);
  delay = delay_for_game_speed(settings.game_speed);
  return settings;
}

void init(int scale) {
  const Settings settings = apply_start_settings();
  preferences = read_preferences(preferences_file);
  if (scale != 0) {
    preferences.scale = scale;
  }

  // Without an X server the library cannot start at all, and then leaves its error text empty.
  if (allegro_init() != 0) {
    give_up(
        "the game cannot start: no display could be opened. It needs a graphical desktop "
        "(an X server, with DISPLAY set).",
        allegro_error);
  }

  const int depth = desktop_color_depth();
  set_color_depth(depth != 0 ? depth : 32);
  set_window_title("velmo");

  // A desktop that refuses full screen still gets a window, so the options screen stays
  // reachable to switch back.
  if (!open_display(settings.screen_mode == screen_mode_full_screen, preferences.scale)) {
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    give_up("the 640 x 480 screen could not be opened.", allegro_error);
  }

  install_timer();
  install_keyboard();
  start_pads();
  watch_close_button();
  watch_focus();
  set_bindings(preferences.bindings);
  set_pause_on_focus_loss(preferences.pause_on_focus_loss);
  set_sound_volume(preferences.volume);
  set_music_volume(preferences.music);
  start_sound();
  start_music();
}

void deinit() {
  clear_keybuf();
  stop_pads();
  stop_music();
  stop_sound();
  close_display();
}

int run_game() {
  Player current;
  Player best[5];
  load_best(best);
  menu(current, ptr, best);
  deinit();
  return missing_picture_reported() ? 1 : 0;
}

int velmo_main(int argc, char** argv) {
  const Command_line line = read_command_line(argc, argv);
  switch (line.action) {
    case Command_line::Action::help:
      std::fputs(command_line_help(), stdout);
      return 0;
    case Command_line::Action::version:
      std::printf("velmo %s\n", VELMO_VERSION);
      return 0;
    case Command_line::Action::wrong:
      std::fprintf(stderr, "velmo: %s\nTry 'velmo --help' for the options.\n", line.error.c_str());
      return 2;
    case Command_line::Action::replay:
      return play_replay(line.replay, line.options, line.scale);
    case Command_line::Action::play:
      break;
  }
  // Before anything is read, so that a second game touches nothing of the first's.
  Data_lock lock;
  if (!lock.take(data_folder)) {
    // A player who started it from the desktop's menu has no terminal to read: the box needs the
    // library. Without a desktop the line on stderr says it alone.
    if (system_driver == nullptr) {
      allegro_init();
    }
    tell_player(
        "velmo is already running in this folder: its data/ belongs to that game until it ends.");
    return 1;
  }
  init(line.scale);
  return run_game();
}
