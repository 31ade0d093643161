#pragma once

#include <vector>

struct BITMAP;

// One of a screen's numbered entries: the key that takes it, and the line it is written on (at
// x = 50, in the menu panel).
struct List_entry {
  int scancode;
  int y;
};

// Where the pad's marker stands on one screen's list, kept from one visit of the screen to the
// next: a screen left with the pad finds it on the entry last taken. Each list screen keeps one.
class Pad_mark {
 public:
  Pad_mark();
  Pad_mark(const Pad_mark&) = delete;
  Pad_mark& operator=(const Pad_mark&) = delete;
  int entry = 0;
};

// Puts every screen's marker back on its first entry, for a new run of the menu.
void forget_pad_marks();

// A screen's numbered entries as the pad walks them: up and down move a marker one entry a press,
// wrapping at the ends, and a taps the key of the entry marked. The marker, a small arrow in the
// title's gold, stands in the panel's margin left of the entry's line, clear of its text, and only
// once the pad has pressed something on the screen: until then the screen is, pixel for pixel,
// what the keyboard has always seen.
class Pad_list {
 public:
  Pad_list(std::vector<List_entry> entries, Pad_mark& mark);

  // Takes the pad's presses of this polling pass; call it just after seam_poll().
  void take_pad();
  // Draws the marker on `target` where it stands, unless it is drawn there already or the pad
  // has not been used on the screen; rubs it out where it stood before.
  void show(BITMAP* target);
  // The screen has drawn its lines again, over the marker.
  void drawn_over() { drawn_y_ = nowhere; }

 private:
  static constexpr int nowhere = -1;
  std::vector<List_entry> entries_;
  Pad_mark& mark_;
  bool used_ = false;
  int drawn_y_ = nowhere;
};
