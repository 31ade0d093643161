#pragma once

#include "instrument.h"

// The instruments every piece and jingle is played on, so that all of the game's music sounds of
// one band.

namespace band_detail {
constexpr Oscillator pulse = Oscillator::pulse;
constexpr Oscillator triangle = Oscillator::triangle;
}  // namespace band_detail

// clang-format off
//                        duty               envelope                        vibrato
//   oscillator           from  to    slide  attack decay sustain rel.  gate cents hz  delay arp.

// The lead: a bright attack that narrows into a singing line, with vibrato on the long notes.
inline constexpr Instrument lead_pulse =
    {band_detail::pulse,    0.50, 0.25, 0.06,  0.004, 0.30, 0.65,  0.06, 0.92, 18, 5.5, 0.18, 0};

// A thinner, softer pulse that widens slowly, for the long chords under the lead.
inline constexpr Instrument pad_pulse =
    {band_detail::pulse,    0.125, 0.25, 0.80, 0.030, 0.60, 0.55,  0.12, 0.97, 8,  4.0, 0.30, 0};

// Short stabs for chords that drive.
inline constexpr Instrument stab_pulse =
    {band_detail::pulse,    0.25, 0.125, 0.05, 0.002, 0.06, 0.35,  0.02, 0.55, 0,  0.0, 0.0,  0};

// A chord broken into sixteenths (6 ticks), each a plucked note.
inline constexpr Instrument arp_pulse =
    {band_detail::pulse,    0.125, 0.25, 0.04, 0.002, 0.07, 0.30,  0.03, 0.90, 0,  0.0, 0.0,  6};

// The bass: a plain triangle, every note detached a little so a line of eighths still pulses.
inline constexpr Instrument bass_triangle =
    {band_detail::triangle, 0.0,  0.0,  0.0,   0.003, 0.25, 0.80,  0.02, 0.85, 0,  0.0, 0.0,  0};
// clang-format on
