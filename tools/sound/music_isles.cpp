#include "band.h"
#include "music.h"

// ISLES: G major, on the same pulse as THE BASE (140 beats a minute) but with the snare on the
// third beat only, so it feels twice as broad. An intro of broken chords; A, a tune of long
// notes and wide leaps; B, which turns through E minor and A minor and climbs; then, in the
// second half, the menu's call comes back in G (bar 21: G, D, G, B, D, and on up to the octave),
// its rhythm tightened and its ends turned; A closes the circle on D, which leads back to G.

namespace {

// clang-format off
const Bars intro_lead = {"r 1", "r 1", "r 1", "r 1"};

const Bars tune = {
  "B4 4., D5 8, G5 2",                               //  5  G
  "F#5 4., E5 8, D5 2",                              //  6  D
  "E5 4., G5 8, B5 4, A5 4",                         //  7  Em
  "G5 2., E5 4",                                     //  8  C
  "B4 4., D5 8, G5 4, B5 4",                         //  9  G
  "A5 4., F#5 8, D5 2",                              // 10  D
  "E5 4, G5 4, C6 4, B5 8, A5 8",                    // 11  C
  "A5 1",                                            // 12  D
};

const Bars turn_lead = {
  "B5 4., A5 8, G5 4, E5 4",                         // 13  Em
  "G5 4., E5 8, C5 2",                               // 14  C
  "D5 8, G5 8, B5 8, D6 8, B5 4, G5 4",              // 15  G
  "A5 2., F#5 4",                                    // 16  D
  "C6 4., B5 8, A5 4, E5 4",                         // 17  Am
  "G5 4., E5 8, C6 2",                               // 18  C
  "B5 4, A5 4, F#5 4, D5 4",                         // 19  D
  "A5 2, F#5 4, D5 4",                               // 20  D
};

// The menu's call, a fourth lower, in G; the menu's bar is given after each.
const Bars call_lead = {
  "G4 4, D4 8, G4 8, B4 8, D5 8, G5 4",              // 21  G      bar 1, on up to the octave
  "C5 4, B4 8, A4 8, B4 4, D5 4",                    // 22  C  G   bar 2
  "E4 4., G4 8, C5 8, B4 8, A4 4",                   // 23  C  Am  bar 3
  "F#4 4., G4 8, A4 8, B4 8, C5 8, D5 8",            // 24  D     bar 4, running on
  "G4 4, D4 8, G4 8, B4 8, D5 8, G5 4",              // 25  G      bar 5
  "E5 4, D5 8, C5 8, B4 4, G4 4",                    // 26  C  G   bar 6
  "A4 4., B4 8, C5 4, A4 8, F#4 8",                  // 27  Am D   bar 7
  "G4 2., r 4",                                      // 28  G      bar 8
};

// Every chord broken into sixteenths that ring into the echo.
const Bars intro_chords = {
  "G4+B4+D5 1",                                      //  1  G
  "F#4+A4+D5 1",                                     //  2  D
  "E4+G4+B4 1",                                      //  3  Em
  "E4+G4+C5 1",                                      //  4  C
};
const Bars tune_chords = {
  "G4+B4+D5 1",                                      //  5  G
  "F#4+A4+D5 1",                                     //  6  D
  "E4+G4+B4 1",                                      //  7  Em
  "E4+G4+C5 1",                                      //  8  C
  "G4+B4+D5 1",                                      //  9  G
  "F#4+A4+D5 1",                                     // 10  D
  "E4+G4+C5 1",                                      // 11  C
  "F#4+A4+D5 1",                                     // 12  D
};
const Bars turn_chords = {
  "E4+G4+B4 1",                                      // 13  Em
  "E4+G4+C5 1",                                      // 14  C
  "G4+B4+D5 1",                                      // 15  G
  "F#4+A4+D5 1",                                     // 16  D
  "E4+A4+C5 1",                                      // 17  Am
  "E4+G4+C5 1",                                      // 18  C
  "F#4+A4+D5 1",                                     // 19  D
  "F#4+A4+D5 1",                                     // 20  D
};
const Bars call_chords = {
  "G4+B4+D5 1",                                      // 21  G
  "E4+G4+C5 2, D4+G4+B4 2",                          // 22  C  G
  "E4+G4+C5 2, E4+A4+C5 2",                          // 23  C  Am
  "F#4+A4+D5 1",                                     // 24  D
  "G4+B4+D5 1",                                      // 25  G
  "E4+G4+C5 2, D4+G4+B4 2",                          // 26  C  G
  "E4+A4+C5 2, F#4+A4+D5 2",                         // 27  Am D
  "G4+B4+D5 1",                                      // 28  G
};

// Long chords low under the rest, for breadth.
const Bars tune_pad = {
  "D4+G4 1",                                         //  5  G
  "D4+F#4 1",                                        //  6  D
  "E4+G4 1",                                         //  7  Em
  "E4+G4 1",                                         //  8  C
  "D4+G4 1",                                         //  9  G
  "D4+F#4 1",                                        // 10  D
  "E4+G4 1",                                         // 11  C
  "D4+F#4 1",                                        // 12  D
};
const Bars turn_pad = {
  "E4+G4 1",                                         // 13  Em
  "E4+G4 1",                                         // 14  C
  "D4+G4 1",                                         // 15  G
  "D4+F#4 1",                                        // 16  D
  "E4+A4 1",                                         // 17  Am
  "E4+G4 1",                                         // 18  C
  "D4+F#4 1",                                        // 19  D
  "D4+A4 1",                                         // 20  D
};
const Bars call_pad = {
  "D4+G4 1",                                         // 21  G
  "E4+G4 2, D4+G4 2",                                // 22  C  G
  "E4+G4 2, E4+A4 2",                                // 23  C  Am
  "D4+F#4 1",                                        // 24  D
  "D4+G4 1",                                         // 25  G
  "E4+G4 2, D4+G4 2",                                // 26  C  G
  "E4+A4 2, D4+F#4 2",                               // 27  Am D
  "D4+G4 1",                                         // 28  G
};
const Bars four_rests = {"r 1", "r 1", "r 1", "r 1"};

// A dotted root and fifth, then the octave: a bass that rocks rather than drives.
const Bars intro_bass = {
  "G2 4., D3 8, G3 4, D3 4",                         //  1  G
  "D2 4., A2 8, D3 4, A2 4",                         //  2  D
  "E2 4., B2 8, E3 4, B2 4",                         //  3  Em
  "C2 4., G2 8, C3 4, D3 4",                         //  4  C
};
const Bars tune_bass = {
  "G2 4., D3 8, G3 4, D3 4",                         //  5  G
  "D2 4., A2 8, D3 4, A2 4",                         //  6  D
  "E2 4., B2 8, E3 4, B2 4",                         //  7  Em
  "C2 4., G2 8, C3 4, G2 4",                         //  8  C
  "G2 4., D3 8, G3 4, D3 4",                         //  9  G
  "D2 4., A2 8, D3 4, A2 4",                         // 10  D
  "C2 4., G2 8, C3 4, G2 4",                         // 11  C
  "D2 4., A2 8, D3 4, F#2 4",                        // 12  D
};
const Bars turn_bass = {
  "E2 4., B2 8, E3 4, B2 4",                         // 13  Em
  "C2 4., G2 8, C3 4, G2 4",                         // 14  C
  "G2 4., D3 8, G3 4, D3 4",                         // 15  G
  "D2 4., A2 8, D3 4, A2 4",                         // 16  D
  "A1 4., E2 8, A2 4, E2 4",                         // 17  Am
  "C2 4., G2 8, C3 4, G2 4",                         // 18  C
  "D2 4., A2 8, D3 4, A2 4",                         // 19  D
  "D2 4., A2 8, D3 8, C3 8, B2 8, A2 8",             // 20  D
};
const Bars call_bass = {
  "G2 4., D3 8, G3 4, D3 4",                         // 21  G
  "C2 4., G2 8, G2 4, D3 4",                         // 22  C  G
  "C2 4., G2 8, A2 4, E2 4",                         // 23  C  Am
  "D2 4., A2 8, D3 4, A2 4",                         // 24  D
  "G2 4., D3 8, G3 4, D3 4",                         // 25  G
  "C2 4., G2 8, G2 4, D3 4",                         // 26  C  G
  "A2 4., E2 8, D2 4, A2 4",                         // 27  Am D
  "G2 4., D3 8, G3 4, F#3 4",                        // 28  G
};

// The same pulse as THE BASE, the snare on three: half the back beats, twice the room.
const Bars sway = {"K+H 8, h 8, H 8, K+h 8, S+H 8, h 8, H 8, h 8"};
const Bars sway_open = {"K+H 8, h 8, H 8, K+h 8, S+H 8, h 8, O 8, h 8"};
const Bars sway_crash = {"C+K 8, h 8, H 8, K+h 8, S+H 8, h 8, H 8, h 8"};
const Bars sway_fill = {"K+H 8, h 8, H 8, K+h 8, S 16, S 16, t 16, t 16, T 8, T 8"};
const Bars hats = {"K+h 8, h 8, H 8, h 8, K+h 8, h 8, H 8, h 8"};
const Bars eight_bars_of_sway = join({sway_crash, sway, sway, sway_open, sway, sway, sway_open,
                                      sway_fill});
// clang-format on

}  // namespace

Piece isles_piece() {
  return {
      "ISLES",
      140,
      3 * ticks_per_beat / 2,  // a dotted quarter: a wide echo
      0.4,
      true,
      music_rms_db,
      {
          {"lead", &lead_pulse, 1.0, 0.35, join({intro_lead, tune, turn_lead, call_lead, tune})},
          {"arpeggio", &arp_pulse, 0.4, 0.4,
           join({intro_chords, tune_chords, turn_chords, call_chords, tune_chords})},
          {"pad", &pad_pulse, 0.35, 0.2,
           join({four_rests, tune_pad, turn_pad, call_pad, tune_pad})},
          {"bass", &bass_triangle, 1.1, 0.0,
           join({intro_bass, tune_bass, turn_bass, call_bass, tune_bass})},
          {"drums", nullptr, 0.75, 0.0,
           join({hats, hats, hats, sway_fill, eight_bars_of_sway, eight_bars_of_sway,
                 eight_bars_of_sway, eight_bars_of_sway})},
      }};
}
