#pragma once

#include "platform/input/pad_buttons.h"

// The gamepads, as the game sees them: every pad SDL's game controller API knows, plugged in
// before the game starts or at any time after, all flying the one fighter together. No pad at all
// is the usual case, and changes nothing.

struct Pad_state {
  // Where the pads steer: -128 (all the way left, or up) to 128 (right, or down). The left stick
  // and the d-pad of every pad count; on each axis the one farthest from the middle wins.
  int stick_x = 0;
  int stick_y = 0;
  // Whether each button is held on any pad, or was pressed since the last look though let go of
  // again already; buttons[pad_none] stays false.
  bool buttons[pad_button_count] = {};
  // Whether each button went down since the last look, even one held at that look too (let go of
  // and pressed again in between).
  bool went_down[pad_button_count] = {};

  bool button(Pad_button b) const { return b > pad_none && b < pad_button_count && buttons[b]; }
  // Whether `b` is a new press since `before`, the last look: up then, or pressed again since.
  bool pressed_since(Pad_button b, const Pad_state& before) const {
    return button(b) && (!before.button(b) || went_down[b]);
  }
};

// Starts SDL's game controllers with SDL's own mappings and, for each pad plugged in, its lines
// of data/gamecontrollerdb.txt when a player has put one there, and opens every pad present.
// Without a pad nothing happens.
void start_pads();

// Every open pad merged into one, as it stands now, with every button and d-pad way pressed since
// the last call held down for this one: a tap between two looks is never lost. An idle pad when
// there is none.
Pad_state read_pad();

// Closes the pads and stops SDL's game controllers.
void stop_pads();

union SDL_Event;
// A pad plugged in, unplugged or mapped anew (SDL's controller device events, and its joystick
// plugged in), or a button pressed or a trigger pulled, from the event pump.
// A pad unplugged lets go of everything it held at once.
void pad_event(const SDL_Event& event);

// Whether a pad has been unplugged since the last call: a flight then pauses, as when the window
// loses the focus.
bool take_pad_loss();
