#pragma once

struct BITMAP;

// The letter the pad is choosing for the next place of a name. It starts at A at every place; up
// and down run through A to Z (up towards Z), round from one end to the other; a (or right)
// takes it, as its key does; x (or left) deletes the last letter, as SPACE does; start accepts
// the name, as ENTER does. It stands at the next place in the title's gold, underlined, once the
// pad has been used on the screen: the keyboard alone sees the screen as it always has.
class Name_letter {
 public:
  // Takes the pad's presses of this polling pass; call it just after seam_poll(). `room`: whether
  // the name takes another letter.
  void take_pad(bool room);
  // Shows the letter at the next place, (x, y), when there is room there, rubbing it out where
  // it stood.
  void show(BITMAP* target, int x, int y, bool room);
  // Rubs it out.
  void hide(BITMAP* target);

 private:
  static constexpr int nowhere = -1;
  int letter_ = 0;  // 0 for A
  bool used_ = false;
  int place_x_ = nowhere;  // where the letter is chosen for
  int drawn_x_ = nowhere;
  int drawn_y_ = 0;
  int drawn_letter_ = 0;
};
