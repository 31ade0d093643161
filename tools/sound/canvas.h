#pragma once

#include <vector>

// The samples one part is played into. A piece that loops is a circle: what a note, a drum or
// an echo sends past the end comes round to the start, so the last sample flows into the first.
// A piece that does not loop simply ends, and what would pass the end is dropped.
class Canvas {
 public:
  Canvas(long size, bool loop) : samples_(size, 0.0), loop_(loop) {}

  void add(long at, double x) {
    const long size = static_cast<long>(samples_.size());
    if (at >= size) {
      if (!loop_) {
        return;
      }
      at %= size;
    }
    samples_[at] += x;
  }

  long size() const { return static_cast<long>(samples_.size()); }
  bool loops() const { return loop_; }
  const std::vector<double>& samples() const { return samples_; }

 private:
  std::vector<double> samples_;
  bool loop_;
};
