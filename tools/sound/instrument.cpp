#include "instrument.h"

#include <algorithm>
#include <cmath>

#include "pcm.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// The correction that rounds off a jump of the wave within one sample of it, so the pulse's
// edges do not fold high harmonics back down as off-key whistles (polyBLEP).
double edge(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A pulse of the given width, its average taken away so changing the width does not thump.
double pulse(double phase, double step, double duty) {
  double shifted = phase - duty;
  if (shifted < 0.0) {
    shifted += 1.0;
  }
  const double raw = (phase < duty ? 1.0 : -1.0) + edge(phase, step) - edge(shifted, step);
  return raw - (2.0 * duty - 1.0);
}

double triangle(double phase) {
  return phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
}

double envelope(const Instrument& ins, double t, double held, double level_at_release) {
  if (t >= held) {
    return level_at_release * std::max(0.0, 1.0 - (t - held) / ins.release);
  }
  if (t < ins.attack) {
    return t / ins.attack;
  }
  if (ins.decay <= 0.0) {
    return 1.0;
  }
  return ins.sustain + (1.0 - ins.sustain) * std::exp(-(t - ins.attack) / ins.decay);
}

}  // namespace

double hz_of(int pitch) {
  return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

void play_note(const Instrument& ins, int pitch, double level, long start, long held, Canvas& out) {
  const double hz = hz_of(pitch);
  const double held_seconds = static_cast<double>(held) / sample_rate;
  const long length = held + static_cast<long>(std::ceil(ins.release * sample_rate));
  // A note released before its attack ends fades from where it got to.
  const double level_at_release = envelope(ins, held_seconds, held_seconds + 1.0, 0.0);
  double phase = 0.0;
  for (long i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / sample_rate;
    double bend = 1.0;
    if (ins.vibrato_cents > 0.0 && t > ins.vibrato_delay) {
      const double depth = ins.vibrato_cents * std::min(1.0, (t - ins.vibrato_delay) / 0.15);
      bend = std::exp2(depth / 1200.0 * std::sin(2.0 * pi * ins.vibrato_hz * t));
    }
    const double step = hz * bend / sample_rate;
    double x = 0.0;
    if (ins.wave == Oscillator::pulse) {
      const double slide = ins.duty_seconds > 0.0 ? std::min(1.0, t / ins.duty_seconds) : 1.0;
      x = 0.5 * pulse(phase, step, ins.duty_from + (ins.duty_to - ins.duty_from) * slide);
    } else {
      x = triangle(phase);
    }
    out.add(start + i, level * envelope(ins, t, held_seconds, level_at_release) * x);
    phase += step;
    phase -= std::floor(phase);
  }
}
