#include "screens/controls_screen.h"

#include <allegro.h>

#include <string>

#include "base/preferences.h"
#include "platform/input/key_names.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "ui/pad_keys.h"
#include "ui/screen_panel.h"
#include "ui/text.h"

namespace {

// b saves and goes back as ESC does, up and down choose, a binds as ENTER does and x gives back
// the defaults as BACKSPACE does. While a binding waits, every button is a button to bind.
constexpr Pad_key controls_keys[] = {{pad_b, KEY_ESC},
                                     {pad_way_up, KEY_UP},
                                     {pad_way_down, KEY_DOWN},
                                     {pad_a, KEY_ENTER},
                                     {pad_x, KEY_BACKSPACE}};

constexpr int header_y = 70;
constexpr int first_row_y = 90;
constexpr int row_step = 20;
constexpr int label_x = Screen_panel::text_x + 2 * char_width;
// Room for the longest label, the longest key name and, to the panel's edge, the longest button
// name ("rightshoulder").
constexpr int key_x = label_x + 12 * char_width;
constexpr int pad_x = key_x + 11 * char_width;
constexpr int message_y = first_row_y + action_count * row_step + 15;
constexpr int note_y = message_y + 20;

bool steers(int action) {
  return action <= action_down;
}

// A button by SDL's name, as the preferences file holds it. A steering action without one says
// that the stick flies it; the note under the rows says that it always does.
const char* pad_text(const Bindings& bindings, int action) {
  const Pad_button button = bindings.buttons[action];
  return button == pad_none && steers(action) ? "stick" : pad_button_name(button);
}

void draw(BITMAP* panel, const Bindings& bindings, int chosen, const std::string& message) {
  const int x = Screen_panel::text_x;
  print_text(panel, x, 10, white(), "CONTROLS");
  print_text(panel, x, 30, white(), "UP/DOWN choose, ENTER binds, ESC saves,");
  print_text(panel, x, 45, white(), "BACKSPACE gives back the defaults.");
  print_text(panel, label_x, header_y, white(), "ACTION");
  print_text(panel, key_x, header_y, white(), "KEY");
  print_text(panel, pad_x, header_y, white(), "PAD");
  for (int a = 0; a < action_count; ++a) {
    const int y = first_row_y + a * row_step;
    if (a == chosen) {
      print_text(panel, x, y, white(), ">");
    }
    print_text(panel, label_x, y, white(), "%s", actions[a].label);
    print_text(panel, key_x, y, white(), "%s", key_name(bindings.keys[a]));
    print_text(panel, pad_x, y, white(), "%s", pad_text(bindings, a));
  }
  print_text(panel, x, message_y, white(), "%s", message.c_str());
  print_text(panel, x, note_y, white(), "The stick and the d-pad always steer.");
}

// The first key down, or 0.
int key_down() {
  for (int k = 1; k < KEY_MAX; ++k) {
    if (key[k]) {
      return k;
    }
  }
  return 0;
}

// The first pad button that has gone down since `before`, or pad_none. The d-pad is none: it
// steers.
Pad_button button_down(const Pad_state& pad, const Pad_state& before) {
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    const Pad_button button = static_cast<Pad_button>(b);
    if (pad.button(button) && !before.button(button)) {
      return button;
    }
  }
  return pad_none;
}

// The action other than `action` that `key` or `button` already flies; -1 for none.
int flown_by(const Bindings& bindings, int action, int scancode, Pad_button button) {
  for (int a = 0; a < action_count; ++a) {
    if (a != action && ((scancode != 0 && bindings.keys[a] == scancode) ||
                        (button != pad_none && bindings.buttons[a] == button))) {
      return a;
    }
  }
  return -1;
}

// Waits for the key or the button that is to fly `action`, and binds it when it may. Returns
// what to tell the player.
std::string bind(Screen_panel& panel, Bindings& bindings, int action) {
  const std::string asked = std::string("Press a key or a button for ") + actions[action].label;
  // The ENTER that asked must be let go first.
  bool released = false;
  Pad_state before = seam_pad();
  // Nothing it shows changes while it waits.
  draw(panel.bitmap(), bindings, action, asked + ".");
  bool shown = false;
  for (;;) {
    seam_poll();
    if (!shown) {
      panel.show();
      shown = true;
    }
    if (seam_close_requested()) {
      return "";
    }
    const int scancode = key_down();
    const Pad_button button = button_down(seam_pad(), before);
    before = seam_pad();
    if (!released) {
      released = scancode == 0;
      continue;
    }
    if (scancode == KEY_ESC) {
      return "Left as it was.";
    }
    if ((scancode == 0 || !bindable_key(scancode)) && button == pad_none) {
      continue;
    }
    if (button == bindings.pause_button || button == bindings.back_button) {
      return "That button pauses; choose another.";
    }
    const int other = flown_by(bindings, action, scancode, button);
    if (other >= 0) {
      return std::string(scancode != 0 ? key_name(scancode) : "That button") + " flies " +
             actions[other].label + " already.";
    }
    if (scancode != 0) {
      bindings.keys[action] = scancode;
    } else {
      bindings.buttons[action] = button;
    }
    return std::string(actions[action].label) + " is " +
           (scancode != 0 ? key_name(scancode) : std::string("button ") + pad_button_name(button)) +
           ".";
  }
}

}  // namespace

void controls_screen(Preferences& edited) {
  Bindings bindings = edited.bindings;
  Screen_panel panel;
  int chosen = 0;
  std::string message;
  // Drawn again only after a change, or after the wait for a key has drawn over it.
  bool changed = true;
  seam_rest(200);
  for (;;) {
    seam_poll();
    press_pad_keys(controls_keys);
    if (changed) {
      draw(panel.bitmap(), bindings, chosen, message);
      panel.show();
      changed = false;
    }
    if (key[KEY_ESC] || seam_close_requested()) {
      play_sound(Sound::menu_key);
      edited.bindings = bindings;
      preferences.bindings = bindings;
      set_bindings(bindings);
      write_preferences(preferences_file, edited);
      seam_rest(300);
      return;
    }
    const int move = (key[KEY_DOWN] ? 1 : 0) - (key[KEY_UP] ? 1 : 0);
    if (move != 0) {
      chosen = (chosen + move + action_count) % action_count;
      message.clear();
      changed = true;
      play_sound(Sound::menu_key);
      seam_rest(200);
    } else if (key[KEY_ENTER]) {
      play_sound(Sound::menu_key);
      message = bind(panel, bindings, chosen);
      changed = true;
      play_sound(Sound::menu_key);
      seam_rest(200);
    } else if (key[KEY_BACKSPACE]) {
      play_sound(Sound::menu_key);
      const Bindings defaults = default_bindings();
      for (int a = 0; a < action_count; ++a) {
        bindings.keys[a] = defaults.keys[a];
        bindings.buttons[a] = defaults.buttons[a];
      }
      message = "Every action has its default again.";
      changed = true;
      seam_rest(200);
    }
  }
}
