#pragma once

#include "platform/input/pad.h"

// The pad on the menu and its screens, which it walks as the keyboard does: what counts there is
// a press, a button going down or the stick or the d-pad pushed one way, once however long it is
// held.

// The four ways to push, numbered on from the buttons, so that one number names either: a
// screen's table of what the pad means on it lists pad_a and pad_way_down alike.
enum Pad_way {
  pad_way_up = pad_button_count,
  pad_way_down,
  pad_way_left,
  pad_way_right,
  pad_input_count
};

// A push counts once the stick is past half-way, and is over only once it is back in the dead
// zone: a stick held near half-way that trembles does not push again. The d-pad points all the
// way, or not at all.
constexpr int push_reach = 64;

// What the pad pressed between two looks.
struct Pad_presses {
  bool pressed[pad_input_count] = {};

  // Whether `input`, a Pad_button or a Pad_way, was pressed.
  bool operator[](int input) const {
    return input > pad_none && input < pad_input_count && pressed[input];
  }
  bool any() const;
};

// The ways pushed and not yet let go of, carried from one look to the next.
struct Pad_pushes {
  bool held[pad_input_count - pad_way_up] = {};
};

// What the pad pressed from `before` (the last look) to `pad` (this one): the buttons that went
// down, and the ways pushed that were not pushed at the last look. `pushes` goes from that look
// to this one.
Pad_presses pad_presses(const Pad_state& pad, const Pad_state& before, Pad_pushes& pushes);
