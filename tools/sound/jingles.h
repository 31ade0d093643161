#pragma once

#include <initializer_list>
#include <vector>

#include "mix.h"
#include "pcm.h"

// The little tunes of the menus and of winning.

namespace jingle_detail {

struct Note {
  double start, length, hz;
};

// Equal-tempered pitches, named so the tunes read as tunes.
constexpr double c4 = 261.63, g4 = 392.00, c5 = 523.25, e5 = 659.26, g5 = 783.99;
constexpr double c6 = 1046.50, e6 = 1318.51;

// A bright, brassy instrument: a band-limited square for the edge over a triangle for the body.
inline void play(std::vector<Voice>& voices, std::initializer_list<Note> notes, double level,
                 double decay, double release) {
  for (const Note& n : notes) {
    voices.push_back(
        {Waveform::triangle, n.start, n.length, n.hz, n.hz, level, 0.005, decay, release});
    voices.push_back(
        {Waveform::square, n.start, n.length, n.hz, n.hz, 0.4 * level, 0.005, decay, release});
  }
}

}  // namespace jingle_detail

// A short clean blip: a pure tone with a faint octave, so it is heard without being harsh
// when the keys are pressed in quick succession.
inline Pcm menu_key() {
  return mix(-5.0, {{Waveform::sine, 0.0, 0.06, 1320, 1320, 1.0, 0.002, 0.03, 0.02},
                    {Waveform::sine, 0.0, 0.06, 2640, 2640, 0.2, 0.002, 0.015, 0.02}});
}

// Up a major arpeggio and a ringing top.
inline Pcm mission_complete() {
  using namespace jingle_detail;
  std::vector<Voice> voices;
  play(voices, {{0.0, 0.15, c5}, {0.09, 0.15, e5}, {0.18, 0.15, g5}, {0.27, 0.15, c6}}, 1.0, 0.0,
       0.05);
  play(voices, {{0.36, 0.84, c6}, {0.36, 0.84, e6}}, 0.7, 0.4, 0.3);
  return mix(-3.0, voices);
}

// The call of a fanfare, three quick notes and a leap, climbing to a held major chord.
inline Pcm medal() {
  using namespace jingle_detail;
  std::vector<Voice> voices;
  play(voices,
       {{0.0, 0.11, g4},
        {0.13, 0.11, g4},
        {0.26, 0.11, g4},
        {0.39, 0.3, c5},
        {0.72, 0.14, e5},
        {0.88, 0.14, g5}},
       1.0, 0.0, 0.05);
  play(voices, {{1.04, 0.96, c4}, {1.04, 0.96, c5}, {1.04, 0.96, e5}, {1.04, 0.96, g5}}, 0.35, 1.2,
       0.4);
  return mix(-3.0, voices);
}
