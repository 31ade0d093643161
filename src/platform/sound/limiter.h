#pragma once

#include <cstddef>

// The last stage of the mix, on the mixer's thread. The mixer adds the music and every effect
// playing in floating point, where the sum may pass full scale; here it is brought under a
// ceiling before it goes to the device, which would otherwise clip it, and a clipped wave is heard
// as a click.
//
// A sample under the knee passes as it is. Above the knee it is bent, smoothly and more the
// louder it is, towards the ceiling, which it never passes. Each sample is bent by its own size
// alone: there is no gain that comes down on a loud moment and comes back up after it, so nothing
// pumps, and a quiet moment after a loud one is as loud as it was.
constexpr float limiter_knee = 0.70795f;   // -3 dB under full scale
constexpr float limiter_ceiling = 0.891f;  // -1 dB (-1.003)

float limited(float sample);

// Limits `count` samples where they lie.
void limit(float* samples, size_t count);
