#include "platform/sound/limiter.h"

#include <cmath>

float limited(float sample) {
  const float size = std::fabs(sample);
  if (size <= limiter_knee) {
    return sample;
  }
  // Not a number (no sound the game makes, but a decoder may give one) is silence.
  if (std::isnan(size)) {
    return 0.0f;
  }
  // The bend leaves the straight line with its slope, so the wave keeps no corner at the knee.
  constexpr float room = limiter_ceiling - limiter_knee;
  const float bent = limiter_knee + room * std::tanh((size - limiter_knee) / room);
  return std::copysign(bent, sample);
}

void limit(float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    samples[i] = limited(samples[i]);
  }
}
