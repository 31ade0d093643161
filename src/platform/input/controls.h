#pragma once

#include "platform/input/pad.h"

// The seven flight actions and what the player flies them with. The battle reads each action as
// the key it has always read (the arrows, A, S and D), so that whatever device flies, a replay
// records the same keys and plays back without any device or binding.

enum Action {
  action_left,
  action_right,
  action_up,
  action_down,
  action_rocket,
  action_gun,
  action_blast,
  action_count
};

struct Action_row {
  const char* name;           // in the preferences file: key_<name> and pad_<name>
  const char* label;          // on the controls screen
  int game_key;               // the key the battle reads for it
  int default_key;            // the key that flies it unless the player chose another
  Pad_button default_button;  // pad_none for the steering (the stick and the d-pad steer anyway)
};

extern const Action_row actions[action_count];

// The pad's start button pauses, and at the pause prompt answers N (fly on); its back button
// answers Y (abandon).
constexpr Pad_button default_pause_button = pad_start;
constexpr Pad_button default_back_button = pad_back;
// Any of the face buttons closes a panel that waits for ENTER.
constexpr Pad_button face_buttons[] = {pad_a, pad_b, pad_x, pad_y};

// What the player has bound: a key for each action, a pad button for each (pad_none: none), and
// the pad's pause and back buttons.
struct Bindings {
  int keys[action_count];
  Pad_button buttons[action_count];
  Pad_button pause_button;
  Pad_button back_button;
};

Bindings default_bindings();

// Whether a key may fly an action: ESC pauses, F11 switches to or from full screen and F12 takes
// screenshots, always.
bool bindable_key(int scancode);

// Whether `button` is one of the pad's buttons (not pad_none, not out of range).
bool is_pad_button(Pad_button button);

// The bindings made sound: a key that may not be bound, a button out of range, the pause or the
// back button flying an action, or a key or a button that flies two actions gives the actions
// concerned their defaults (again, until none is bound twice). The pause and back buttons are
// buttons, and differ.
Bindings sound_bindings(Bindings bindings);

// The stick steers once it is more than this far from the middle, of 128.
constexpr int dead_zone = 32;

// The keys a tick reads (KEY_MAX entries), from the keyboard (Allegro's key[]), the pads now and
// at the last look, and whether the window has lost the focus. Each action's key is down while
// its bound key or its button is held, or (steering) while the stick or the d-pad points its way.
// ESC is down while ESC is held, in the tick in which the pause button goes down, and after a
// loss of focus. No other key is down.
void make_tick_keys(const volatile char* keyboard, const Pad_state& pad, const Pad_state& before,
                    const Bindings& bindings, bool focus_lost, char* tick_keys);

// Whether the pads answer a prompt with `scancode` in this pass: Y when the back button or a goes
// down, N when the pause button or b goes down (a and b only while they are not the other
// answer's button), ENTER when any face button goes down. Held buttons do not count again, so
// that the button that fired, or paused, never answers by itself.
bool pad_answers(int scancode, const Pad_state& pad, const Pad_state& before,
                 const Bindings& bindings);
