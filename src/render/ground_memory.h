#pragma once

#include <functional>

#include "render/scrolling_picture.h"

struct BITMAP;

// THE BASE's ground as the last frame showed it. The ground and its scenery move down the screen
// one row a frame and never change otherwise, so each frame differs from the one before only by
// its new top row: while a memory is kept, display_level_1() draws that row alone (every layer
// still drawn, clipped to it, and moved on) and copies the rest from the last frame, one row
// lower. The pixels are those of the ground drawn whole; the frame costs one copy instead of the
// clear and some twenty pictures drawn over one another.
//
// A mission keeps one while it flies; its ground positions and pictures stay as they are, and
// only display_level_1() moves the scenery on meanwhile. The frame drawn while `stop` is 99
// rewinds the scenery, so the frame after it is drawn whole again.
class Ground_memory {
 public:
  Ground_memory();
  ~Ground_memory();
  Ground_memory(const Ground_memory&) = delete;
  Ground_memory& operator=(const Ground_memory&) = delete;

  // Puts the ground of this frame on the whole of `target` (640 x 480). `draw_ground` draws the
  // ground of the frame on the bitmap it is given, and moves the scenery on; it is called once.
  void draw(BITMAP* target, const std::function<void(BITMAP*)>& draw_ground);

 private:
  Scrolling_picture ground_;  // the last frame's ground
  bool remembered_ = false;   // whether ground_ holds the frame before this one
};

// The memory kept now (the last made), or nullptr.
Ground_memory* kept_ground_memory();
