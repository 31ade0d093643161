#pragma once

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <vector>

// The least any frame costs: clearing a 640 x 480 back buffer and copying it to the screen. Every
// figure of a tick is given as a multiple of it, measured in the same case a moment before: these
// machines are shared, and a ratio holds where microseconds do not.
inline double floor_us() {
  BITMAP* back = create_bitmap(640, 480);
  std::vector<double> microseconds;
  for (int k = 0; k < 300; ++k) {
    const auto start = std::chrono::steady_clock::now();
    clear_to_color(back, makecol(0, 128, 0));
    blit(back, screen, 0, 0, 0, 0, 640, 480);
    const auto end = std::chrono::steady_clock::now();
    microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  destroy_bitmap(back);
  std::nth_element(microseconds.begin(), microseconds.begin() + microseconds.size() / 2,
                   microseconds.end());
  return microseconds[microseconds.size() / 2];
}
