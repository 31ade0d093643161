#include "drums.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pcm.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// The noise of the chips: a 15-bit shift register, read at a rate of its own. Slow rates
// sound gritty and low, the full rate hisses.
class Chip_noise {
 public:
  explicit Chip_noise(double hz) : step_(hz / sample_rate) {}
  double next() {
    phase_ += step_;
    while (phase_ >= 1.0) {
      phase_ -= 1.0;
      const std::uint16_t bit = (state_ ^ (state_ >> 1)) & 1u;
      state_ = static_cast<std::uint16_t>((state_ >> 1) | (bit << 14));
    }
    return (state_ & 1u) ? 1.0 : -1.0;
  }

 private:
  double step_;
  double phase_ = 0.0;
  std::uint16_t state_ = 1;
};

// One drum: a burst of noise through a simple tone filter, over a tone that drops in pitch.
struct Drum {
  char name;
  double seconds;
  double noise_level, noise_rate, noise_decay;  // rate: how often the noise changes, in hertz
  double bright;                                // 0 keeps the noise whole, 1 keeps only its hiss
  double tone_level, tone_from_hz, tone_to_hz, tone_drop, tone_decay;  // drop: seconds to fall
};

// clang-format off
constexpr Drum kit[] = {
  //      length  noise: level rate   decay  bright  tone: level from  to   drop   decay
  {'K',   0.30,         0.25,  8000,  0.008, 0.0,          1.00, 170,  45,  0.045, 0.11},
  {'S',   0.22,         0.75,  11025, 0.060, 0.3,          0.45, 230,  150, 0.030, 0.04},
  {'s',   0.12,         0.25,  11025, 0.040, 0.3,          0.12, 230,  150, 0.030, 0.03},
  {'H',   0.07,         0.40,  22050, 0.018, 1.0,          0.00, 0,    0,   0.0,   0.0},
  {'h',   0.05,         0.22,  22050, 0.012, 1.0,          0.00, 0,    0,   0.0,   0.0},
  {'O',   0.35,         0.32,  22050, 0.110, 1.0,          0.00, 0,    0,   0.0,   0.0},
  {'C',   1.60,         0.45,  16000, 0.450, 0.8,          0.00, 0,    0,   0.0,   0.0},
  {'T',   0.35,         0.15,  6000,  0.020, 0.0,          0.80, 150,  80,  0.080, 0.14},
  {'t',   0.30,         0.15,  6000,  0.020, 0.0,          0.80, 220,  120, 0.070, 0.12},
};
// clang-format on

constexpr int kit_size = static_cast<int>(sizeof kit / sizeof kit[0]);

// A short fade at the end of every drum, so a long decay cut off does not click.
constexpr double fade_seconds = 0.01;

}  // namespace

int drum_of(const std::string& name) {
  for (int d = 0; d < kit_size; ++d) {
    if (name.size() == 1 && name[0] == kit[d].name) {
      return d;
    }
  }
  return -1;
}

double drum_seconds(int drum) {
  return kit[drum].seconds;
}

void play_drum(int drum, double level, long start, Canvas& out) {
  const Drum& d = kit[drum];
  const long length = std::lround(d.seconds * sample_rate);
  const long fade = std::lround(fade_seconds * sample_rate);
  Chip_noise noise(d.noise_rate);
  double smooth = 0.0;  // the noise's low part; what is left above it is its hiss
  double phase = 0.0;
  for (long i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    const double n = noise.next();
    smooth += 0.35 * (n - smooth);
    double x = d.noise_level * std::exp(-t / d.noise_decay) * (n - d.bright * smooth);
    if (d.tone_level > 0.0) {
      const double hz = d.tone_to_hz + (d.tone_from_hz - d.tone_to_hz) * std::exp(-t / d.tone_drop);
      x += d.tone_level * std::exp(-t / d.tone_decay) * std::sin(2.0 * pi * phase);
      phase += hz / sample_rate;
      phase -= std::floor(phase);
    }
    if (i > length - fade) {
      x *= static_cast<double>(length - i) / fade;
    }
    // The first samples rise over a millisecond: a hit is sharp, but not a click.
    x *= std::min(1.0, t / 0.001);
    out.add(start + i, level * x);
  }
}
