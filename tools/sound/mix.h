#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.h"
#include "pcm.h"
#include "voice.h"

namespace mix_detail {

// Long enough that the end never clicks, short enough not to be heard as a fade.
constexpr double fade_seconds = 0.01;

// A half cosine down to exactly zero on the last sample.
inline void fade_out(std::vector<double>& sum) {
  const int n = std::min(samples_in(fade_seconds), static_cast<int>(sum.size()));
  for (int i = 0; i < n; ++i) {
    const double left = static_cast<double>(i) / n;
    sum[sum.size() - 1 - i] *= 0.5 - 0.5 * std::cos(voice_detail::pi * left);
  }
}

}  // namespace mix_detail

// Sums the voices and scales the result so its loudest sample sits at peak_db below full
// scale: every sound then has a level set here by hand, whatever its voices add up to, and
// none can clip. The sound lasts until its last voice ends.
inline Pcm mix(double peak_db, const std::vector<Voice>& voices) {
  double seconds = 0.0;
  for (const Voice& v : voices) {
    seconds = std::max(seconds, v.start + v.length);
  }
  std::vector<double> sum(samples_in(seconds), 0.0);
  Noise noise;
  for (const Voice& v : voices) {
    add_voice(sum, v, noise);
  }
  mix_detail::fade_out(sum);
  double peak = 0.0;
  for (double x : sum) {
    peak = std::max(peak, std::abs(x));
  }
  const double gain = peak > 0.0 ? 32767.0 * std::pow(10.0, peak_db / 20.0) / peak : 0.0;
  Pcm pcm(sum.size());
  std::transform(sum.begin(), sum.end(), pcm.begin(),
                 [gain](double x) { return static_cast<std::int16_t>(std::lround(x * gain)); });
  return pcm;
}
