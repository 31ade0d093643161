#pragma once

#include <cstdint>

struct BITMAP;

// Anything a mission draws, moves and tests for hits: a place on the screen and a picture.
// Positions are the picture's top-left corner; rows grow downwards, and values far outside the
// screen are normal (aircraft waiting above it, munitions parked out of play).
class Object {
 public:
  // Sets nothing: whoever creates an object places it and gives it a picture before use.
  Object() = default;

  void set_position(int x, int y) {
    this->x = x;
    this->y = y;
  }
  // Not owned: the mission loads its pictures and releases them when it ends.
  void set_picture(BITMAP* picture) { this->picture = picture; }

  int return_x() const { return x; }
  int return_y() const { return y; }
  BITMAP* return_picture() const { return picture; }

 protected:
  int32_t x;
  int32_t y;
  BITMAP* picture;
};
