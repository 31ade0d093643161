#pragma once

#include <allegro.h>

#include <vector>

// Small pictures for telling what a frame drew where: one colour each, with magic pink where a
// test wants them transparent. The picture is released with the object.
class Test_picture {
 public:
  // A `width` x `height` picture of one colour.
  Test_picture(int width, int height, int red, int green, int blue)
      : picture_(create_bitmap(width, height)), colour_(makecol(red, green, blue)) {
    clear_to_color(picture_, colour_);
  }
  // A picture that draws nothing at all.
  static Test_picture invisible(int width, int height) {
    return Test_picture(width, height, 255, 0, 255);
  }
  ~Test_picture() {
    if (picture_ != nullptr) {
      destroy_bitmap(picture_);
    }
  }
  Test_picture(Test_picture&& other) noexcept : picture_(other.picture_), colour_(other.colour_) {
    other.picture_ = nullptr;
  }
  Test_picture(const Test_picture&) = delete;
  Test_picture& operator=(const Test_picture&) = delete;
  Test_picture& operator=(Test_picture&&) = delete;

  // Makes one pixel transparent.
  Test_picture& hole(int x, int y) {
    putpixel(picture_, x, y, makecol(255, 0, 255));
    return *this;
  }
  BITMAP* get() const { return picture_; }
  operator BITMAP*() const { return picture_; }
  int colour() const { return colour_; }

 private:
  BITMAP* picture_;
  int colour_;
};

// A target of the game's frame size, black.
class Test_target {
 public:
  Test_target() : target_(create_bitmap(640, 480)) { clear(); }
  ~Test_target() { destroy_bitmap(target_); }
  Test_target(const Test_target&) = delete;
  Test_target& operator=(const Test_target&) = delete;
  void clear() { clear_to_color(target_, makecol(0, 0, 0)); }
  operator BITMAP*() const { return target_; }
  int at(int x, int y) const { return getpixel(target_, x, y); }

 private:
  BITMAP* target_;
};

// Every pixel of `bitmap`, row after row.
inline std::vector<int> pixels_of(BITMAP* bitmap) {
  std::vector<int> pixels;
  for (int y = 0; y < bitmap->h; ++y) {
    for (int x = 0; x < bitmap->w; ++x) {
      pixels.push_back(getpixel(bitmap, x, y));
    }
  }
  return pixels;
}
