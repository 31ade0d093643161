#include "screens/player_settings.h"

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/preferences.h"
#include "platform/seam.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "platform/window/window_choices.h"
#include "screens/controls_screen.h"
#include "ui/pad_keys.h"
#include "ui/screen_panel.h"
#include "ui/text.h"

namespace {

// b goes back as ESC does, the d-pad is the arrows, a opens the controls as ENTER does.
constexpr Pad_key settings_keys[] = {{pad_b, KEY_ESC},           {pad_way_up, KEY_UP},
                                     {pad_way_down, KEY_DOWN},   {pad_way_left, KEY_LEFT},
                                     {pad_way_right, KEY_RIGHT}, {pad_a, KEY_ENTER}};

constexpr int first_row_y = 75;
constexpr int row_step = 20;
constexpr int label_x = Screen_panel::text_x + 2 * char_width;
constexpr int value_x = label_x + 20 * char_width;
constexpr int hint_y = 205;

// One line of the screen: what it is, what it shows, what LEFT and RIGHT do to it (nothing when
// empty), two lines that say more about it, and whether it is a choice of the window's (shown
// only where the window takes it).
struct Row {
  const char* label;
  std::string (*value)(const Preferences&);
  void (*change)(Preferences&, int step);
  const char* hint[2];
  bool of_the_window = false;
};

std::string on_off(bool on) {
  return on ? "ON" : "OFF";
}

std::string volume_text(int32_t volume) {
  return std::to_string(volume) + (volume == 0 ? " (off)" : "");
}

const Row rows[] = {
    {"Effects volume",
     [](const Preferences& p) { return volume_text(p.volume); },
     [](Preferences& p, int step) {
       p.volume = std::clamp(p.volume + step, quietest_volume, loudest_volume);
       // Heard at once: the key's own sound tells how loud.
       preferences.volume = p.volume;
       set_sound_volume(p.volume);
     },
     {"Heard at once; 0 is off.", ""}},
    {"Music volume",
     [](const Preferences& p) { return volume_text(p.music); },
     [](Preferences& p, int step) {
       p.music = std::clamp(p.music + step, quietest_volume, loudest_volume);
       preferences.music = p.music;
       set_music_volume(p.music);
     },
     {"Heard at once; 0 is off. Below the", "effects, so that they stay clear."}},
    {"Window scale",
     [](const Preferences& p) {
       return std::to_string(p.scale) + " (" + std::to_string(640 * p.scale) + " x " +
              std::to_string(480 * p.scale) + ")";
     },
     [](Preferences& p, int step) {
       p.scale = std::clamp(p.scale + step, smallest_scale, largest_scale);
     },
     {"From the next start; a desktop too", "small takes the largest that fits."},
     true},
    {"Vsync",
     [](const Preferences& p) { return on_off(p.vsync); },
     [](Preferences& p, int) { p.vsync = !p.vsync; },
     {"From the next start: no tearing, but", "each picture shows a little later."},
     true},
    {"Pause on focus loss",
     [](const Preferences& p) { return on_off(p.pause_on_focus_loss); },
     [](Preferences& p, int) {
       p.pause_on_focus_loss = !p.pause_on_focus_loss;
       preferences.pause_on_focus_loss = p.pause_on_focus_loss;
       set_pause_on_focus_loss(p.pause_on_focus_loss);
     },
     {"Pauses a flight when another", "window takes the focus."}},
    {"Controls",
     [](const Preferences&) { return std::string("ENTER"); },
     nullptr,
     {"Keys and pad buttons of your", "choosing for the flight."}},
};
// The last row opens the controls.
const Row& controls_row = rows[sizeof rows / sizeof rows[0] - 1];

// The rows this game shows, in their order.
std::vector<const Row*> shown_rows() {
  std::vector<const Row*> shown;
  for (const Row& row : rows) {
    if (!row.of_the_window || window_scale_and_vsync_apply()) {
      shown.push_back(&row);
    }
  }
  return shown;
}

void draw(BITMAP* panel, const std::vector<const Row*>& shown, const Preferences& edited,
          int chosen) {
  const int x = Screen_panel::text_x;
  print_text(panel, x, 10, white(), "SETTINGS");
  print_text(panel, x, 30, white(), "UP/DOWN choose, LEFT/RIGHT change,");
  print_text(panel, x, 45, white(), "ESC saves and goes back.");
  for (size_t r = 0; r < shown.size(); ++r) {
    const int y = first_row_y + static_cast<int>(r) * row_step;
    if (static_cast<int>(r) == chosen) {
      print_text(panel, x, y, white(), ">");
    }
    print_text(panel, label_x, y, white(), "%s", shown[r]->label);
    print_text(panel, value_x, y, white(), "%s", shown[r]->value(edited).c_str());
  }
  print_text(panel, x, hint_y, white(), "%s", shown[chosen]->hint[0]);
  print_text(panel, x, hint_y + 15, white(), "%s", shown[chosen]->hint[1]);
}

}  // namespace

void player_settings() {
  // The file's, not this run's: a scale given on the command line is for one run only.
  Preferences edited = read_preferences(preferences_file);
  const std::vector<const Row*> shown = shown_rows();
  const int row_count = static_cast<int>(shown.size());
  Screen_panel panel;
  int chosen = 0;
  // Drawn again only after a change, or after the controls screen has drawn over it.
  bool changed = true;
  seam_rest(200);
  for (;;) {
    seam_poll();
    press_pad_keys(settings_keys);
    if (changed) {
      draw(panel.bitmap(), shown, edited, chosen);
      panel.show();
      changed = false;
    }
    if (key[KEY_ESC] || seam_close_requested()) {
      play_sound(Sound::menu_key);
      write_preferences(preferences_file, edited);
      seam_rest(300);
      return;
    }
    const int move = (key[KEY_DOWN] ? 1 : 0) - (key[KEY_UP] ? 1 : 0);
    const int step = (key[KEY_RIGHT] ? 1 : 0) - (key[KEY_LEFT] ? 1 : 0);
    if (move != 0) {
      chosen = (chosen + move + row_count) % row_count;
      play_sound(Sound::menu_key);
      changed = true;
      seam_rest(200);
    } else if (step != 0 && shown[chosen]->change != nullptr) {
      shown[chosen]->change(edited, step);
      play_sound(Sound::menu_key);
      changed = true;
      seam_rest(200);
    } else if (key[KEY_ENTER] && shown[chosen] == &controls_row) {
      play_sound(Sound::menu_key);
      controls_screen(edited);
      changed = true;
      seam_rest(200);
    }
  }
}
