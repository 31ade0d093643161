#pragma once

#include "canvas.h"

// The voices of the little band, after the sound chips of old consoles: a pulse wave whose width
// can change as the note sounds, and a triangle for the bass.
enum class Oscillator { pulse, triangle };

struct Instrument {
  Oscillator wave;
  // The pulse's width, the share of a cycle it is high: it slides from the first to the second
  // over the first duty_seconds of every note. 0.5 is hollow, 0.25 nasal, 0.125 thin and bright.
  double duty_from, duty_to, duty_seconds;
  double attack;   // seconds to full level
  double decay;    // seconds to fall by 1/e of the way to the sustain level
  double sustain;  // the level held, 0 to 1
  double release;  // seconds from the end of the held part to silence
  double gate;     // the share of its written length a note is held: under 1 detaches the notes
  // Vibrato that sets in after a delay, so short notes stay clean and long ones sing.
  double vibrato_cents, vibrato_hz, vibrato_delay;
  // Above 0, a chord is not struck at once but played one note after another, each this many
  // ticks long, round and round for as long as the chord lasts.
  int arpeggio_ticks;
};

// The frequency of a MIDI pitch in equal temperament, A4 (69) at 440 Hz.
double hz_of(int pitch);

// One note: starts at sample `start`, is held for `held` samples, then dies away over the
// instrument's release. Every note starts at the zero of its wave and its attack, and ends at
// the zero of its release, so no note clicks.
void play_note(const Instrument& instrument, int pitch, double level, long start, long held,
               Canvas& out);
