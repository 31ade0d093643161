#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.h"
#include "pcm.h"

enum class Waveform { sine, triangle, square, noise };

// One layer of a sound: a tone or a band of noise, gliding in pitch (for noise, in low-pass
// cut-off) over its length, shaped by its envelope. Every sound is a table of these, each row
// giving the fields in this order.
struct Voice {
  Waveform wave;
  double start, length;   // seconds
  double from_hz, to_hz;  // the glide is exponential, so it sounds even to the ear
  double level;
  double attack;   // seconds to full level
  double decay;    // seconds to fall by 1/e after the attack; 0 holds the level
  double release;  // seconds of fade at the end of the voice
};

namespace voice_detail {

constexpr double pi = 3.14159265358979323846;

// Two one-pole stages, for a 12 dB/octave slope that makes noise sound deep rather than hissy.
// The gain keeps white noise at about the same loudness whatever the cut-off, so gliding the
// cut-off changes the colour of the noise and leaves its level to the envelope.
class Low_pass {
 public:
  double next(double in, double hz) {
    const double a = 1.0 - std::exp(-2.0 * pi * hz / sample_rate);
    const double b = 1.0 - a;
    first_ += a * (in - first_);
    second_ += a * (first_ - second_);
    return second_ * std::sqrt((2.0 - a) * (2.0 - a) * (2.0 - a) / (a * (1.0 + b * b)));
  }

 private:
  double first_ = 0.0;
  double second_ = 0.0;
};

// The square is summed from its odd harmonics below the Nyquist frequency: a plain square at
// 22050 Hz folds its upper harmonics back as off-key whistles.
inline double square(double phase, double hz) {
  double sum = 0.0;
  for (int k = 1; k <= 15 && k * hz < 0.45 * sample_rate; k += 2) {
    sum += std::sin(2.0 * pi * k * phase) / k;
  }
  return 4.0 / pi * sum;
}

// Phase in cycles, [0, 1); every tone starts at zero, so a voice never starts with a click.
inline double tone(Waveform wave, double phase, double hz) {
  switch (wave) {
    case Waveform::triangle:
      return phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
    case Waveform::square:
      return square(phase, hz);
    case Waveform::sine:
    case Waveform::noise:
      break;
  }
  return std::sin(2.0 * pi * phase);
}

inline double envelope(const Voice& v, double t) {
  double gain = v.attack > 0.0 && t < v.attack ? t / v.attack : 1.0;
  if (v.decay > 0.0 && t > v.attack) {
    gain *= std::exp(-(t - v.attack) / v.decay);
  }
  const double left = v.length - t;
  if (left < v.release) {
    gain *= std::max(left, 0.0) / v.release;
  }
  return gain;
}

}  // namespace voice_detail

// Adds the voice into the sum, which starts at time zero; the voice is cut at the sum's end.
inline void add_voice(std::vector<double>& sum, const Voice& v, Noise& noise) {
  using namespace voice_detail;
  const int first = samples_in(v.start);
  const int count = std::min(samples_in(v.length), static_cast<int>(sum.size()) - first);
  Low_pass filter;
  double phase = 0.0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double hz = v.from_hz * std::pow(v.to_hz / v.from_hz, t / v.length);
    const double x =
        v.wave == Waveform::noise ? filter.next(noise.next(), hz) : tone(v.wave, phase, hz);
    sum[first + i] += v.level * envelope(v, t) * x;
    phase += hz / sample_rate;
    phase -= std::floor(phase);
  }
}
