#include "band.h"
#include "music.h"

// The menu: a march in C major. A states the call (bar 1: C, G, C, E, G climbing), the melody
// the missions quote; B turns to A minor and climbs back; A' states the call again with a broken
// chord shimmering under it; C walks the call's shape up over F, G and E minor and ends on G, so
// the loop falls back into the call.

namespace {

// clang-format off
const Bars call = {
  "C5 4., G4 8, C5 8, E5 8, G5 4",           //  1  C
  "F5 4, E5 8, D5 8, E5 2",                  //  2  F  C
  "A4 4., C5 8, F5 8, E5 8, D5 4",           //  3  F  Dm
  "B4 4., C5 8, D5 2",                       //  4  G
  "C5 4., G4 8, C5 8, E5 8, G5 4",           //  5  C
  "A5 4, G5 8, F5 8, E5 4, C5 4",            //  6  F  C
  "D5 4., E5 8, F5 4, D5 8, B4 8",           //  7  Dm G
};
const Bars call_ends_open = {"C5 2, r 4, G4 4"};   //  8  C, and up into B
const Bars call_ends_closed = {"C5 2., r 4"};      //  8  C

const Bars turn_lead = {
  "E5 4, A5 4, G5 8, E5 8, C5 4",            //  9  Am
  "F5 4., E5 8, D5 8, C5 8, A4 4",           // 10  F
  "G4 8, C5 8, E5 8, G5 8, F5 8, E5 8, D5 8, C5 8",  // 11  C
  "D5 2, B4 4, G4 4",                        // 12  G
  "E5 4, A5 4, B5 8, C6 8, B5 4",            // 13  Am
  "A5 4., G5 8, F5 8, E5 8, F5 4",           // 14  F
  "D5 4, F5 4, A5 4, F5 4",                  // 15  Dm
  "G5 2, B4 4, D5 4",                        // 16  G
};

const Bars climb_lead = {
  "F5 4., C5 8, F5 8, A5 8, C6 4",           // 25  F   the call's shape on F
  "G5 4., D5 8, G5 8, B5 8, D6 4",           // 26  G   ... on G
  "E5 4., B4 8, E5 8, G5 8, B5 4",           // 27  Em  ... on E minor
  "A5 4, G5 8, F5 8, E5 4, C5 4",            // 28  Am
  "F5 4, A5 4, C6 4, A5 4",                  // 29  F
  "B5 4, G5 4, D5 4, B4 4",                  // 30  G
  "C5 4, D5 4, E5 4, F5 4",                  // 31  F  G
  "G5 2., r 4",                              // 32  G7
};

const Bars call_chords = {
  "E4+G4+C5 1",                              //  1  C
  "F4+A4+C5 2, E4+G4+C5 2",                  //  2  F  C
  "F4+A4+C5 2, F4+A4+D5 2",                  //  3  F  Dm
  "D4+G4+B4 1",                              //  4  G
  "E4+G4+C5 1",                              //  5  C
  "F4+A4+C5 2, E4+G4+C5 2",                  //  6  F  C
  "F4+A4+D5 2, D4+G4+B4 2",                  //  7  Dm G
  "E4+G4+C5 1",                              //  8  C
};
const Bars turn_chords = {
  "E4+A4+C5 1",                              //  9  Am
  "F4+A4+C5 1",                              // 10  F
  "E4+G4+C5 1",                              // 11  C
  "D4+G4+B4 1",                              // 12  G
  "E4+A4+C5 1",                              // 13  Am
  "F4+A4+C5 1",                              // 14  F
  "F4+A4+D5 1",                              // 15  Dm
  "D4+G4+B4 1",                              // 16  G
};
const Bars climb_chords = {
  "F4+A4+C5 1",                              // 25  F
  "D4+G4+B4 1",                              // 26  G
  "E4+G4+B4 1",                              // 27  Em
  "E4+A4+C5 1",                              // 28  Am
  "F4+A4+C5 1",                              // 29  F
  "D4+G4+B4 1",                              // 30  G
  "F4+A4+C5 2, D4+G4+B4 2",                  // 31  F  G
  "D4+F4+B4 1",                              // 32  G7
};

const Bars call_bass = {
  "C2 4, G2 4, C3 4, G2 4",                  //  1  C
  "F2 4, C3 4, C2 4, G2 4",                  //  2  F  C
  "F2 4, A2 4, D2 4, A2 4",                  //  3  F  Dm
  "G2 4, D3 4, G2 8, A2 8, B2 8, G2 8",      //  4  G
  "C2 4, G2 4, C3 4, G2 4",                  //  5  C
  "F2 4, C3 4, C2 4, G2 4",                  //  6  F  C
  "D2 4, A2 4, G2 4, B2 4",                  //  7  Dm G
  "C2 4, G2 4, C3 4, B2 4",                  //  8  C
};
const Bars turn_bass = {
  "A2 4, E2 4, A2 8, B2 8, C3 4",            //  9  Am
  "F2 4, C3 4, F2 4, A2 4",                  // 10  F
  "C2 4, G2 4, C3 4, G2 4",                  // 11  C
  "G2 4, D3 4, G2 4, F2 4",                  // 12  G
  "E2 4, A2 4, A2 8, B2 8, C3 4",            // 13  Am
  "F2 4, C3 4, F2 4, A2 4",                  // 14  F
  "D2 4, A2 4, D3 4, A2 4",                  // 15  Dm
  "G2 4, D3 4, G2 8, A2 8, B2 8, G2 8",      // 16  G
};
const Bars climb_bass = {
  "F2 8, F2 8, C3 8, F2 8, A2 8, F2 8, C3 8, A2 8",  // 25  F
  "G2 8, G2 8, D3 8, G2 8, B2 8, G2 8, D3 8, B2 8",  // 26  G
  "E2 8, E2 8, B2 8, E2 8, G2 8, E2 8, B2 8, G2 8",  // 27  Em
  "A2 8, A2 8, E3 8, A2 8, C3 8, A2 8, E3 8, C3 8",  // 28  Am
  "F2 4, C3 4, F2 4, C3 4",                  // 29  F
  "G2 4, D3 4, G2 4, D3 4",                  // 30  G
  "F2 4, A2 4, G2 4, B2 4",                  // 31  F  G
  "G2 4, D3 4, F2 4, D2 4",                  // 32  G7
};

// A march: kick and snare on the beats, a ruff of ghost notes before the back beats.
const Bars march = {"K+H 8, H 8, S+H 8, H 8, K+H 8, K+H 8, S+H 8, H 8"};
const Bars march_ruff = {"K+H 8, s 16, s 16, S+H 8, H 8, K+H 8, s 16, s 16, S+H 8, s 16, s 16"};
const Bars march_crash = {"C+K 8, H 8, S+H 8, H 8, K+H 8, K+H 8, S+H 8, H 8"};
const Bars march_fill = {"K 8, S 16, S 16, S 8, S 16, S 16, t 8, t 8, T 8, T 8"};
const Bars eight_bars_of_march = join({march_crash, march, march, march_ruff, march, march,
                                       march_ruff, march_fill});
const Bars eight_rests = {"r 1", "r 1", "r 1", "r 1", "r 1", "r 1", "r 1", "r 1"};
// clang-format on

}  // namespace

Piece menu_piece() {
  return {
      "the menu",
      120,
      3 * ticks_per_beat / 4,  // a dotted eighth
      0.3,
      true,
      music_rms_db,
      {
          {"lead", &lead_pulse, 1.0, 0.25,
           join({call, call_ends_open, turn_lead, call, call_ends_closed, climb_lead})},
          {"chords", &pad_pulse, 0.45, 0.1,
           join({call_chords, turn_chords, call_chords, climb_chords})},
          {"arpeggio", &arp_pulse, 0.3, 0.3,
           join({eight_rests, eight_rests, call_chords, climb_chords})},
          {"bass", &bass_triangle, 1.1, 0.0, join({call_bass, turn_bass, call_bass, climb_bass})},
          {"drums", nullptr, 0.8, 0.0,
           join({eight_bars_of_march, eight_bars_of_march, eight_bars_of_march,
                 eight_bars_of_march})},
      }};
}
