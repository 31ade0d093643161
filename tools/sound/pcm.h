#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The one format the game's sounds come in: 16-bit signed mono at 22050 Hz, which the game turns
// into its sound device's format once, as it loads them, and which is plenty for effects meant to
// be heard over a battle.
constexpr int sample_rate = 22050;

using Pcm = std::vector<std::int16_t>;

inline int samples_in(double seconds) {
  return static_cast<int>(std::lround(seconds * sample_rate));
}
