#pragma once

#include <vector>

#include "render/scrolling_picture.h"

struct BITMAP;
struct Wave;

// ISLES' sea as the last frame showed it: the blue, the waves over it and the islands over them.
// All of it moves down the screen one row a frame, and a wave changes its picture only four times
// in 42 frames, so a frame differs from the one before by its new top row and the places of the
// waves whose picture has changed. While a memory is kept, display_level_2() draws just those
// (every wave and island still drawn, clipped to them) and copies the rest from the last frame,
// one row lower: the pixels of the sea drawn whole, for one copy instead of the fill and some
// forty pictures.
//
// A mission keeps one while it flies; only display_level_2() moves the waves and islands on
// meanwhile. The frame drawn while `stop` is 99 rewinds the islands, so the frame after it is
// drawn whole again.
class Sea_memory {
 public:
  Sea_memory();
  ~Sea_memory();
  Sea_memory(const Sea_memory&) = delete;
  Sea_memory& operator=(const Sea_memory&) = delete;

  // Puts the sea of this frame on the whole of `target` (640 x 480), then moves the `count` waves
  // and the islands on: what the blue fill, the wave steps and display_isles() do together.
  void draw(BITMAP* target, Wave* waves, int count, BITMAP** table);

 private:
  Scrolling_picture sea_;    // the last frame's sea
  bool remembered_ = false;  // whether sea_ holds the frame before this one
  // The picture each wave showed in the last frame.
  std::vector<const BITMAP*> shown_;
  // Kept between frames, so that a frame allocates nothing.
  std::vector<const Wave*> in_view_;
};

// The memory kept now (the last made), or nullptr.
Sea_memory* kept_sea_memory();
