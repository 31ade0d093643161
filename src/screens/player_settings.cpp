#include "screens/player_settings.h"

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/preferences.h"
#include "base/table_address.h"
#include "platform/seam.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "platform/window/window_choices.h"
#include "screens/controls_screen.h"
#include "screens/table_address_screen.h"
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
// The rows the panel has room for above the hint; more scroll, the chosen one always in view.
constexpr int rows_in_view = 6;
// The most of the world table's address the row shows.
constexpr size_t value_width = (Screen_panel::width - value_x) / char_width;

// One line of the screen: what it is, what it shows, what LEFT and RIGHT do to it (nothing when
// empty), two lines that say more about it, whether it is a choice of the window's (shown
// only where the window takes it), and what ENTER opens (nothing when empty).
struct Row {
  const char* label;
  std::string (*value)(const Preferences&);
  void (*change)(Preferences&, int step);
  const char* hint[2];
  bool of_the_window = false;
  bool (*open)(Preferences&) = nullptr;
};

std::string on_off(bool on) {
  return on ? "ON" : "OFF";
}

std::string volume_text(int32_t volume) {
  return std::to_string(volume) + (volume == 0 ? " (off)" : "");
}

constexpr const char* controls_label = "Controls";

const Row rows[] = {
    {"Effects volume",
     [](const Preferences& p) { return volume_text(p.volume); },
     [](Preferences& p, int step) {
       // A step past either limit leaves the volume at the limit.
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
       // A scale of 2 reads "2 (1280 x 960)".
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
       // The step's direction is ignored: LEFT and RIGHT both flip the value.
       p.pause_on_focus_loss = !p.pause_on_focus_loss;
       preferences.pause_on_focus_loss = p.pause_on_focus_loss;
       set_pause_on_focus_loss(p.pause_on_focus_loss);
     },
     {"Pauses a flight when another", "window takes the focus."}},
    {controls_label,
     [](const Preferences&) { return std::string("ENTER"); },
     nullptr,
     {"Keys and pad buttons of your", "choosing for the flight."},
     false,
     [](Preferences& p) {
       controls_screen(p);
       return true;
     }},
    {"World table",
     [](const Preferences& p) {
       return p.world_table.empty() ? std::string("OFF")
                                    : drawable_text(table_host(p.world_table), value_width);
     },
     nullptr,
     {"ENTER types its address; the high", "scores' W shows it. Empty: none."},
     false,
     [](Preferences& p) { return table_address_screen(p.world_table); }},
    {"Send my flights",
     [](const Preferences& p) { return on_off(p.send_flights); },
     [](Preferences& p, int) {
       p.send_flights = !p.send_flights;
       preferences.send_flights = p.send_flights;
     },
     {"Each completed flight goes to the", "world table, under your name."}},
};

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

// The row UP or DOWN (`move`) goes to. The list goes round, but UP from the first row goes to the
// controls, as it did before the world table's rows came below them.
int next_row(int chosen, int move, const std::vector<const Row*>& shown) {
  const int row_count = static_cast<int>(shown.size());
  if (move < 0 && chosen == 0) {
    for (int r = 0; r < row_count; ++r) {
      if (shown[r]->label == controls_label) {
        return r;
      }
    }
  }
  return (chosen + move + row_count) % row_count;
}

// The first row in view: the window of rows follows the chosen one.
int first_in_view(int chosen, int first, int row_count) {
  first = std::min(first, chosen);
  first = std::max(first, chosen - rows_in_view + 1);
  return std::clamp(first, 0, std::max(0, row_count - rows_in_view));
}

void draw(BITMAP* panel, const std::vector<const Row*>& shown, const Preferences& edited,
          int chosen, int first) {
  const int x = Screen_panel::text_x;
  print_text(panel, x, 10, white(), "SETTINGS");
  print_text(panel, x, 30, white(), "UP/DOWN choose, LEFT/RIGHT change,");
  print_text(panel, x, 45, white(), "ESC saves and goes back.");
  const size_t end = std::min(shown.size(), static_cast<size_t>(first + rows_in_view));
  for (size_t r = static_cast<size_t>(first); r < end; ++r) {
    const int y = first_row_y + static_cast<int>(r - static_cast<size_t>(first)) * row_step;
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
  // The file's, not this run's: a scale given on the command line is for one run only, and so is
  // an address in VELMO_SCORES_URL, which the screen shows until the player types another.
  Preferences edited = read_preferences(preferences_file);
  std::string file_address = edited.world_table;
  edited.world_table = preferences.world_table;
  const std::vector<const Row*> shown = shown_rows();
  const int row_count = static_cast<int>(shown.size());
  Screen_panel panel;
  int chosen = 0;
  int first = 0;
  // Drawn again only after a change, or after the controls screen has drawn over it.
  bool changed = true;
  seam_rest(200);
  for (;;) {
    seam_poll();
    press_pad_keys(settings_keys);
    if (changed) {
      first = first_in_view(chosen, first, row_count);
      draw(panel.bitmap(), shown, edited, chosen, first);
      panel.show();
      changed = false;
    }
    if (key[KEY_ESC] || seam_close_requested()) {
      play_sound(Sound::menu_key);
      Preferences kept = edited;
      kept.world_table = file_address;
      write_preferences(preferences_file, kept);
      seam_rest(300);
      return;
    }
    const int move = (key[KEY_DOWN] ? 1 : 0) - (key[KEY_UP] ? 1 : 0);
    const int step = (key[KEY_RIGHT] ? 1 : 0) - (key[KEY_LEFT] ? 1 : 0);
    if (move != 0) {
      chosen = next_row(chosen, move, shown);
      play_sound(Sound::menu_key);
      changed = true;
      seam_rest(200);
    } else if (step != 0 && shown[chosen]->change != nullptr) {
      shown[chosen]->change(edited, step);
      play_sound(Sound::menu_key);
      changed = true;
      seam_rest(200);
    } else if (key[KEY_ENTER] && shown[chosen]->open != nullptr) {
      play_sound(Sound::menu_key);
      const std::string address = edited.world_table;
      shown[chosen]->open(edited);
      if (edited.world_table != address) {
        // Typed on the screen: for this run at once, and into the file.
        preferences.world_table = edited.world_table;
        file_address = edited.world_table;
      }
      changed = true;
      seam_rest(200);
    }
  }
}
