#pragma once

#include <cstdint>

// White noise from a xorshift generator with a fixed seed, so every run writes the same sounds
// and no other code that draws random numbers can change them.
class Noise {
 public:
  // In [-1, 1).
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x9e3779b9u;
};
