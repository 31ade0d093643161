#pragma once

#include <string>
#include <vector>

#include "instrument.h"
#include "notation.h"
#include "pcm.h"

// One line of a piece: its bars, the instrument that plays them (none: the drum kit), how loud,
// and how much of it goes to the echo.
struct Part {
  const char* name;
  const Instrument* instrument;
  double level;
  double echo;
  Bars bars;
};

struct Piece {
  const char* name;
  int beats_per_minute;
  // The echo all parts share: its delay in ticks, and how much of each repeat comes round again.
  int echo_ticks;
  double echo_feedback;
  // A loop's end flows into its start and it lasts exactly its bars; anything else ends when its
  // last note and echo have died away.
  bool loop;
  // A loop is set to this average loudness (RMS, dB under full scale), with its peaks kept at
  // -1 dB at most; anything else has its peak set here.
  double level_db;
  std::vector<Part> parts;
};

// The first sample of a tick at a tempo. Rounded in whole numbers, so every machine agrees.
long sample_at(long tick, int beats_per_minute);

// The piece as samples, the same ones on every run. Returns an empty string, or what is wrong
// in its bars (and then the samples are empty).
std::string render(const Piece& piece, Pcm& out);
