#pragma once

// What the pad means on a screen of the menu: each press (a button by its Pad_button, or a way
// pushed by its Pad_way, platform/input/pad_presses.h) that a screen lists stands for one of the
// keys it reads, as if that key were tapped. Only the physical buttons count here: a button
// bound to a flight action means that action in a flight alone.
struct Pad_key {
  int press;
  int scancode;
};

// Taps, for the rest of this polling pass, the keys that the pad's presses of the pass stand for
// in `keys`; call it just after seam_poll(). Returns whether the pad pressed anything in the pass,
// listed or not.
bool press_pad_keys(const Pad_key* keys, int count);

template <int count>
bool press_pad_keys(const Pad_key (&keys)[count]) {
  return press_pad_keys(keys, count);
}
