#pragma once

// A gamepad, as the game sees it: the left stick, the d-pad and the buttons of the first pad that
// Allegro's joystick driver finds. No pad at all is the usual case, and changes nothing.

// Buttons are numbered from 1, as the README and the preferences file name them.
constexpr int most_pad_buttons = 16;

struct Pad_state {
  // The left stick: -128 (all the way left, or up) to 128 (right, or down).
  int stick_x = 0;
  int stick_y = 0;
  bool dpad_left = false;
  bool dpad_right = false;
  bool dpad_up = false;
  bool dpad_down = false;
  // Button n is buttons[n - 1].
  bool buttons[most_pad_buttons] = {};

  bool button(int number) const {
    return number >= 1 && number <= most_pad_buttons && buttons[number - 1];
  }
};

// Starts Allegro's joystick driver, quietly; without a pad nothing happens.
void start_pads();

// Allegro 4 notices no pad plugged in later: the driver starts again and looks once more. Called
// when a mission starts, so that a pad plugged in at the menu flies the next flight. Nothing
// unless start_pads() has run.
void look_for_pads_again();

// The first pad as it stands now (polled); an idle pad when there is none.
Pad_state read_pad();

// Stops the driver.
void stop_pads();

union SDL_Event;
// A pad plugged in, unplugged or mapped anew (SDL's controller device events), from the event pump.
void pad_event(const SDL_Event& event);

// Whether a pad has been unplugged since the last call: a flight then pauses, as when the window
// loses the focus.
bool take_pad_loss();
