#pragma once

struct BITMAP;

// A picture of the screen's size (640 x 480) that moves down a row at a time without copying its
// pixels: its table of row pointers is turned round, so the bottom row's pixels become the top
// row, which is then drawn anew. What the ground and sea memories keep their last frame in.
class Scrolling_picture {
 public:
  Scrolling_picture();
  ~Scrolling_picture();
  Scrolling_picture(const Scrolling_picture&) = delete;
  Scrolling_picture& operator=(const Scrolling_picture&) = delete;

  // nullptr when there was no room for it.
  BITMAP* bitmap() const { return picture_; }
  // Every row one lower; the top row holds what was the bottom row.
  void move_down();
  // Limits what is drawn on the picture to the rectangle from (left, top) to (right, bottom),
  // edges included, or to the whole of it.
  void clip(int left, int top, int right, int bottom);
  void clip_whole();
  // The whole picture onto `target`, as blit() puts it there.
  void copy_to(BITMAP* target) const;

 private:
  BITMAP* picture_;
};
