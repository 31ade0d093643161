#include "mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double full_scale = 32767.0;
constexpr double ceiling_db = -1.0;
// Where the rounding off of peaks begins, under the ceiling.
constexpr double knee_db = -4.0;
constexpr double fade_seconds = 0.01;
// How much of its own high end the echo keeps at each repeat (a one-pole low-pass).
constexpr double echo_brightness = 0.45;

double from_db(double db) {
  return std::pow(10.0, db / 20.0);
}

// Straight below the knee; above it, bent so that it nears the ceiling and never reaches it.
double soft_limit(double x, double knee, double ceiling) {
  const double size = std::abs(x);
  if (size <= knee) {
    return x;
  }
  const double room = ceiling - knee;
  const double bent = knee + room * std::tanh((size - knee) / room);
  return x < 0.0 ? -bent : bent;
}

Pcm to_pcm(const std::vector<double>& samples) {
  Pcm pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](double x) {
    return static_cast<std::int16_t>(std::lround(std::clamp(x, -full_scale, full_scale)));
  });
  return pcm;
}

}  // namespace

Mixer::Mixer(long size, bool loop) : dry_(size, 0.0), send_(size, 0.0), loop_(loop) {}

void Mixer::add(const Canvas& part, double echo_share) {
  const std::vector<double>& s = part.samples();
  for (std::size_t i = 0; i < s.size(); ++i) {
    dry_[i] += s[i];
    send_[i] += echo_share * s[i];
  }
}

void Mixer::echo(long delay, double feedback) {
  const long size = static_cast<long>(dry_.size());
  if (delay <= 0 || size == 0) {
    return;
  }
  // The delay line holds the last `delay` samples that went in. A loop goes round twice: the
  // first lap fills the line with the end of the piece, the second is the one heard.
  std::vector<double> line(delay, 0.0);
  double dull = 0.0;
  const long laps = loop_ ? 2 : 1;
  for (long n = 0; n < laps * size; ++n) {
    const long i = n % size;
    double& slot = line[n % delay];
    dull += echo_brightness * (slot - dull);
    if (n >= (laps - 1) * size) {
      dry_[i] += dull;
    }
    slot = send_[i] + feedback * dull;
  }
}

Pcm Mixer::loop_at(double rms_db) const {
  double energy = 0.0;
  for (double x : dry_) {
    energy += x * x;
  }
  const double rms = dry_.empty() ? 0.0 : std::sqrt(energy / dry_.size());
  const double gain = rms > 0.0 ? full_scale * from_db(rms_db) / rms : 0.0;
  const double knee = full_scale * from_db(knee_db);
  const double ceiling = full_scale * from_db(ceiling_db);
  std::vector<double> out(dry_.size());
  std::transform(dry_.begin(), dry_.end(), out.begin(),
                 [&](double x) { return soft_limit(gain * x, knee, ceiling); });
  return to_pcm(out);
}

Pcm Mixer::one_shot_at(double peak_db) const {
  std::vector<double> out = dry_;
  const long fade =
      std::min(std::lround(fade_seconds * sample_rate), static_cast<long>(out.size()));
  for (long i = 0; i < fade; ++i) {
    out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
  }
  double peak = 0.0;
  for (double x : out) {
    peak = std::max(peak, std::abs(x));
  }
  const double gain = peak > 0.0 ? full_scale * from_db(peak_db) / peak : 0.0;
  for (double& x : out) {
    x *= gain;
  }
  return to_pcm(out);
}
