#include "jingles.h"

#include "band.h"
#include "sequencer.h"

namespace {

// A jingle's score cannot be wrong once its test has passed; should it be, it is silent rather
// than a crash.
Pcm played(const Piece& piece) {
  Pcm out;
  render(piece, out);
  return out;
}

}  // namespace

// clang-format off
Pcm mission_complete() {
  return played({"mission complete", 160, 3 * ticks_per_beat / 4, 0.25, false, -3.0, {
      {"lead",   &lead_pulse,    1.0, 0.0,  {"C5 16, E5 16, G5 16, C6 16, C6 2, r 4"}},
      {"chord",  &pad_pulse,     0.6, 0.0,  {"r 4, E5+G5 2, r 4"}},
      {"bass",   &bass_triangle, 0.9, 0.0,  {"C3 16, G3 16, C4 16, E4 16, C3 2, r 4"}},
  }});
}

Pcm medal() {
  return played({"medal", 150, 3 * ticks_per_beat / 4, 0.25, false, -3.0, {
      {"lead",   &lead_pulse,    1.0, 0.2,  {"G4 16, G4 16, G4 8, C5 4, E5 8, G5 8, C6 4"}},
      {"chord",  &pad_pulse,     0.6, 0.0,  {"r 2., C5+E5+G5 4"}},
      {"bass",   &bass_triangle, 1.0, 0.0,  {"C3 4, G2 4, E2 4, C2 4"}},
      {"drums",  nullptr,        0.6, 0.0,  {"s 16, s 16, s 8, K 4, s 8, s 8, K+S 4"}},
  }});
}
// clang-format on
