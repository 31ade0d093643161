#pragma once

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The least any frame costs: clearing a 640 x 480 back buffer and copying it to the screen. Every
// figure of a tick is given as a multiple of it, measured in the same case, between the ticks it
// measures: these machines are shared, and a ratio holds where microseconds do not.
class Floor_samples {
 public:
  Floor_samples() : back_(create_bitmap(640, 480)) {}
  ~Floor_samples() { destroy_bitmap(back_); }
  Floor_samples(const Floor_samples&) = delete;
  Floor_samples& operator=(const Floor_samples&) = delete;

  // Times the floor `times` times over.
  void take(int times = 1) {
    for (int k = 0; k < times; ++k) {
      const auto start = std::chrono::steady_clock::now();
      clear_to_color(back_, makecol(0, 128, 0));
      blit(back_, screen, 0, 0, 0, 0, 640, 480);
      const auto end = std::chrono::steady_clock::now();
      microseconds_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }

  // The median of the times taken, in microseconds.
  double median() {
    std::nth_element(microseconds_.begin(), microseconds_.begin() + microseconds_.size() / 2,
                     microseconds_.end());
    return microseconds_[microseconds_.size() / 2];
  }

 private:
  BITMAP* back_;
  std::vector<double> microseconds_;
};
