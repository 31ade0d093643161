#pragma once

#include <vector>

#include "canvas.h"
#include "pcm.h"

// Sums the parts of a piece, runs the share each sends through an echo, and sets the level of
// the whole.
class Mixer {
 public:
  Mixer(long size, bool loop);

  void add(const Canvas& part, double echo_share);

  // Every repeat comes `delay` samples after the one before, `feedback` as loud and a little
  // duller. In a loop the echo runs round the circle: the repeats of the last bars sound over
  // the first, as they will when the piece plays again.
  void echo(long delay, double feedback);

  // The piece at an average loudness (RMS) of `rms_db` under full scale, whatever its parts add
  // up to; the rare peaks that would pass -1 dB are rounded off beneath it.
  Pcm loop_at(double rms_db) const;

  // The piece with its loudest sample at `peak_db`, faded to zero over its last 10 ms.
  Pcm one_shot_at(double peak_db) const;

 private:
  std::vector<double> dry_;
  std::vector<double> send_;
  bool loop_;
};
