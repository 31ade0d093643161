#include "platform/input/controls.h"

#include <allegro.h>

#include <initializer_list>

const Action_row actions[action_count] = {
    // name    label          game key   default key  default button
    {"left", "Left", KEY_LEFT, KEY_LEFT, pad_none},
    {"right", "Right", KEY_RIGHT, KEY_RIGHT, pad_none},
    {"up", "Up", KEY_UP, KEY_UP, pad_none},
    {"down", "Down", KEY_DOWN, KEY_DOWN, pad_none},
    {"rocket", "Rocket", KEY_A, KEY_A, pad_a},
    {"gun", "Machine gun", KEY_S, KEY_S, pad_b},
    {"blast", "Sonic blast", KEY_D, KEY_D, pad_x},
};

namespace {

bool went_down(const Pad_state& pad, const Pad_state& before, Pad_button button) {
  return pad.pressed_since(button, before);
}

// Whether the stick or the d-pad points the way of a steering action.
bool points(const Pad_state& pad, int action) {
  switch (action) {
    case action_left:
      return pad.stick_x < -dead_zone;
    case action_right:
      return pad.stick_x > dead_zone;
    case action_up:
      return pad.stick_y < -dead_zone;
    case action_down:
      return pad.stick_y > dead_zone;
    default:
      return false;
  }
}

// Every value that two actions share (0, no key or no button, is never shared) goes back to the
// default of each, round after round. The defaults differ from one another, so the rounds end, at
// the latest with every action at its default.
template <typename Value>
void give_twice_bound_their_defaults(Value* values, const Value* defaults) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int a = 0; a < action_count; ++a) {
      for (int b = a + 1; b < action_count; ++b) {
        if (values[a] == 0 || values[a] != values[b]) {
          continue;
        }
        for (const int both : {a, b}) {
          if (values[both] != defaults[both]) {
            values[both] = defaults[both];
            changed = true;
          }
        }
      }
    }
  }
}

}  // namespace

Bindings default_bindings() {
  Bindings bindings{};
  for (int a = 0; a < action_count; ++a) {
    bindings.keys[a] = actions[a].default_key;
    bindings.buttons[a] = actions[a].default_button;
  }
  bindings.pause_button = default_pause_button;
  bindings.back_button = default_back_button;
  return bindings;
}

bool bindable_key(int scancode) {
  return scancode > 0 && scancode < KEY_MAX && scancode != KEY_ESC && scancode != KEY_F11 &&
         scancode != KEY_F12;
}

bool is_pad_button(Pad_button button) {
  return button > pad_none && button < pad_button_count;
}

Bindings sound_bindings(Bindings bindings) {
  if (!is_pad_button(bindings.pause_button)) {
    bindings.pause_button = default_pause_button;
  }
  if (!is_pad_button(bindings.back_button) || bindings.back_button == bindings.pause_button) {
    bindings.back_button =
        bindings.pause_button == default_back_button ? default_pause_button : default_back_button;
  }
  int default_keys[action_count];
  Pad_button default_buttons[action_count];
  for (int a = 0; a < action_count; ++a) {
    default_keys[a] = actions[a].default_key;
    // The pause and back buttons are taken: an action whose default is one of them has none.
    const Pad_button button = actions[a].default_button;
    default_buttons[a] =
        button == bindings.pause_button || button == bindings.back_button ? pad_none : button;
    if (!bindable_key(bindings.keys[a])) {
      bindings.keys[a] = default_keys[a];
    }
    if ((bindings.buttons[a] != pad_none && !is_pad_button(bindings.buttons[a])) ||
        bindings.buttons[a] == bindings.pause_button ||
        bindings.buttons[a] == bindings.back_button) {
      bindings.buttons[a] = default_buttons[a];
    }
  }
  give_twice_bound_their_defaults(bindings.keys, default_keys);
  give_twice_bound_their_defaults(bindings.buttons, default_buttons);
  return bindings;
}

void make_tick_keys(const volatile char* keyboard, const Pad_state& pad, const Pad_state& before,
                    const Bindings& bindings, bool focus_lost, char* tick_keys) {
  for (int k = 0; k < KEY_MAX; ++k) {
    tick_keys[k] = 0;
  }
  for (int a = 0; a < action_count; ++a) {
    const bool held =
        keyboard[bindings.keys[a]] != 0 || pad.button(bindings.buttons[a]) || points(pad, a);
    tick_keys[actions[a].game_key] = held ? 1 : 0;
  }
  const bool pause =
      keyboard[KEY_ESC] != 0 || went_down(pad, before, bindings.pause_button) || focus_lost;
  tick_keys[KEY_ESC] = pause ? 1 : 0;
}

bool pad_answers(int scancode, const Pad_state& pad, const Pad_state& before,
                 const Bindings& bindings) {
  switch (scancode) {
    // a says yes and b no, as on every screen of the menu, unless the player has made either
    // the button of the other answer.
    case KEY_Y:
      return went_down(pad, before, bindings.back_button) ||
             (bindings.pause_button != pad_a && went_down(pad, before, pad_a));
    case KEY_N:
      return went_down(pad, before, bindings.pause_button) ||
             (bindings.back_button != pad_b && went_down(pad, before, pad_b));
    case KEY_ENTER:
      for (const Pad_button face : face_buttons) {
        if (went_down(pad, before, face)) {
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}
