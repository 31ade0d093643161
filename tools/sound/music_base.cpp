#include "band.h"
#include "music.h"

// THE BASE: E minor, 140 beats a minute, over eighths that never stop. An intro of bass, stabs
// and a sixteenth ostinato; A, a restless tune that keeps falling back to E; B, climbing to the
// top of the lead's range over C and D and hanging on the dominant, B major; A again; C, a bridge
// that broods on the menu's call in A minor, then states it as it is, over C, before B major
// pulls back to the intro.

namespace {

// clang-format off
const Bars intro_lead = {"r 1", "r 1", "r 1", "r 1"};

const Bars tune = {
  "E5 8, E5 8, B4 8, E5 8, G5 4, F#5 8, E5 8",       //  5  Em
  "D5 8, E5 8, F#5 8, G5 8, B4 2",                   //  6  Em
  "C5 8, C5 8, G4 8, C5 8, E5 4, D5 8, C5 8",        //  7  C
  "D5 4., A4 8, F#4 2",                              //  8  D
  "E5 8, E5 8, B4 8, E5 8, G5 4, A5 8, B5 8",        //  9  Em
  "C6 4., B5 8, G5 4, E5 4",                         // 10  C
  "A5 8, G5 8, F#5 8, E5 8, C5 4, E5 4",             // 11  Am
  "D#5 4., F#5 8, B5 2",                             // 12  B
};

const Bars climb_lead = {
  "G5 4., E5 8, C5 4, E5 4",                         // 13  C
  "F#5 4., D5 8, A4 4, D5 4",                        // 14  D
  "G5 8, F#5 8, G5 8, A5 8, B5 2",                   // 15  Em
  "B5 8, A5 8, G5 8, F#5 8, E5 2",                   // 16  Em
  "E6 4., C6 8, G5 4, C6 4",                         // 17  C
  "D6 4., A5 8, F#5 4, A5 4",                        // 18  D
  "B5 4, A5 8, G5 8, F#5 4, D#5 4",                  // 19  B
  "F#5 2, D#5 4, B4 4",                              // 20  B
};

const Bars bridge_lead = {
  "A4 4., E4 8, A4 8, C5 8, E5 4",                   // 29  Am  the menu's call, in minor
  "B4 4., G4 8, E4 2",                               // 30  Em
  "A4 4., E4 8, A4 8, C5 8, E5 4",                   // 31  Am
  "F#5 4., D#5 8, B4 2",                             // 32  B
  "C5 4., G4 8, C5 8, E5 8, G5 4",                   // 33  C   the call itself
  "D5 4., A4 8, D5 8, F#5 8, A5 4",                  // 34  D
  "B5 4, A5 8, G5 8, F#5 4, D#5 4",                  // 35  B
  "E5 2, D#5 2",                                     // 36  B
};

// Each chord struck on every eighth, short, over the bass.
const Bars intro_stabs = {
  "E4+G4+B4 8*8",                                    //  1  Em
  "E4+G4+B4 8*8",                                    //  2  Em
  "E4+G4+C5 8*8",                                    //  3  C
  "D#4+F#4+B4 8*8",                                  //  4  B
};
const Bars tune_stabs = {
  "E4+G4+B4 8*8",                                    //  5  Em
  "E4+G4+B4 8*8",                                    //  6  Em
  "E4+G4+C5 8*8",                                    //  7  C
  "D4+F#4+A4 8*8",                                   //  8  D
  "E4+G4+B4 8*8",                                    //  9  Em
  "E4+G4+C5 8*8",                                    // 10  C
  "E4+A4+C5 8*8",                                    // 11  Am
  "D#4+F#4+B4 8*8",                                  // 12  B
};
const Bars climb_stabs = {
  "E4+G4+C5 8*8",                                    // 13  C
  "D4+F#4+A4 8*8",                                   // 14  D
  "E4+G4+B4 8*8",                                    // 15  Em
  "E4+G4+B4 8*8",                                    // 16  Em
  "E4+G4+C5 8*8",                                    // 17  C
  "D4+F#4+A4 8*8",                                   // 18  D
  "D#4+F#4+B4 8*8",                                  // 19  B
  "D#4+F#4+B4 8*8",                                  // 20  B
};
const Bars bridge_stabs = {
  "E4+A4+C5 8*8",                                    // 29  Am
  "E4+G4+B4 8*8",                                    // 30  Em
  "E4+A4+C5 8*8",                                    // 31  Am
  "D#4+F#4+B4 8*8",                                  // 32  B
  "E4+G4+C5 8*8",                                    // 33  C
  "D4+F#4+A4 8*8",                                   // 34  D
  "D#4+F#4+B4 8*8",                                  // 35  B
  "D#4+F#4+B4 8*8",                                  // 36  B
};

// A chord broken into sixteenths, high above the rest: the ticking of the intro and the bridge.
const Bars intro_ostinato = {
  "E5+G5+B5+G5 1",                                   //  1  Em
  "E5+G5+B5+G5 1",                                   //  2  Em
  "E5+G5+C6+G5 1",                                   //  3  C
  "D#5+F#5+B5+F#5 1",                                //  4  B
};
const Bars bridge_ostinato = {
  "E5+A5+C6+A5 1",                                   // 29  Am
  "E5+G5+B5+G5 1",                                   // 30  Em
  "E5+A5+C6+A5 1",                                   // 31  Am
  "D#5+F#5+B5+F#5 1",                                // 32  B
  "E5+G5+C6+G5 1",                                   // 33  C
  "D5+F#5+A5+F#5 1",                                 // 34  D
  "D#5+F#5+B5+F#5 1",                                // 35  B
  "D#5+F#5+B5+F#5 1",                                // 36  B
};
const Bars four_rests = {"r 1", "r 1", "r 1", "r 1"};
const Bars eight_rests = join({four_rests, four_rests});

// Eighths on the root with the octave on the off-beats that push.
const Bars intro_bass = {
  "E2 8, E2 8, E3 8, E2 8, E2 8, E2 8, E3 8, E2 8",  //  1  Em
  "E2 8, E2 8, E3 8, E2 8, E2 8, E2 8, E3 8, D3 8",  //  2  Em
  "C2 8, C2 8, C3 8, C2 8, C2 8, C2 8, C3 8, C2 8",  //  3  C
  "B1 8, B1 8, B2 8, B1 8, B1 8, B1 8, B2 8, D#3 8", //  4  B
};
const Bars tune_bass = {
  "E2 8, E2 8, E3 8, E2 8, E2 8, E2 8, E3 8, E2 8",  //  5  Em
  "E2 8, E2 8, E3 8, E2 8, E2 8, E2 8, E3 8, D3 8",  //  6  Em
  "C2 8, C2 8, C3 8, C2 8, C2 8, C2 8, C3 8, C2 8",  //  7  C
  "D2 8, D2 8, D3 8, D2 8, D2 8, D2 8, D3 8, D2 8",  //  8  D
  "E2 8, E2 8, E3 8, E2 8, E2 8, E2 8, E3 8, E2 8",  //  9  Em
  "C2 8, C2 8, C3 8, C2 8, C2 8, C2 8, C3 8, C2 8",  // 10  C
  "A1 8, A1 8, A2 8, A1 8, A1 8, A1 8, A2 8, A1 8",  // 11  Am
  "B1 8, B1 8, B2 8, B1 8, B1 8, B1 8, B2 8, D#3 8", // 12  B
};
const Bars climb_bass = {
  "C2 8, C2 8, C3 8, C2 8, C2 8, C2 8, C3 8, C2 8",  // 13  C
  "D2 8, D2 8, D3 8, D2 8, D2 8, D2 8, D3 8, D2 8",  // 14  D
  "E2 8, E2 8, E3 8, E2 8, E2 8, E2 8, E3 8, E2 8",  // 15  Em
  "E2 8, E2 8, E3 8, E2 8, G2 8, G2 8, G3 8, G2 8",  // 16  Em
  "C2 8, C2 8, C3 8, C2 8, C2 8, C2 8, C3 8, C2 8",  // 17  C
  "D2 8, D2 8, D3 8, D2 8, D2 8, D2 8, D3 8, D2 8",  // 18  D
  "B1 8, B1 8, B2 8, B1 8, B1 8, B1 8, B2 8, B1 8",  // 19  B
  "B1 8, B1 8, B2 8, B1 8, A1 8, A2 8, F#1 8, F#2 8",// 20  B
};
const Bars bridge_bass = {
  "A1 4, A2 4, A1 4, A2 4",                          // 29  Am
  "E2 4, E3 4, E2 4, E3 4",                          // 30  Em
  "A1 4, A2 4, A1 4, A2 4",                          // 31  Am
  "B1 4, B2 4, B1 4, B2 4",                          // 32  B
  "C2 8, C2 8, C3 8, C2 8, C2 8, C2 8, C3 8, C2 8",  // 33  C
  "D2 8, D2 8, D3 8, D2 8, D2 8, D2 8, D3 8, D2 8",  // 34  D
  "B1 8, B1 8, B2 8, B1 8, B1 8, B1 8, B2 8, B1 8",  // 35  B
  "B1 8, B1 8, B2 8, B1 8, B1 8, A2 8, G2 8, F#2 8", // 36  B
};

// Kick on one, the and of two, and three; snare on the back beats; eighths on the hat.
const Bars beat = {"K+H 8, H 8, S+H 8, K+H 8, K+H 8, H 8, S+H 8, H 8"};
const Bars beat_open = {"K+H 8, H 8, S+H 8, K+H 8, K+H 8, O 8, S+H 8, H 8"};
const Bars beat_crash = {"C+K 8, H 8, S+H 8, K+H 8, K+H 8, H 8, S+H 8, H 8"};
const Bars beat_fill = {"K+H 8, H 8, S+H 8, K+H 8, S 16*4, t 16, t 16, T 16, T 16"};
const Bars half_time = {"K+H 8, H 8, H 8, K+H 8, S+H 8, H 8, H 8, H 8"};
const Bars roll = {"S 16*8, S 16*4, T 16, T 16, T 16, T 16"};
const Bars eight_bars_of_beat = join({beat_crash, beat, beat, beat_open, beat, beat, beat_open,
                                      beat_fill});
// clang-format on

}  // namespace

Piece base_piece() {
  return {
      "THE BASE",
      140,
      3 * ticks_per_beat / 4,  // a dotted eighth
      0.25,
      true,
      music_rms_db,
      {
          {"lead", &lead_pulse, 1.0, 0.2, join({intro_lead, tune, climb_lead, tune, bridge_lead})},
          {"stabs", &stab_pulse, 0.5, 0.0,
           join({intro_stabs, tune_stabs, climb_stabs, tune_stabs, bridge_stabs})},
          {"ostinato", &arp_pulse, 0.3, 0.25,
           join({intro_ostinato, eight_rests, eight_rests, eight_rests, bridge_ostinato})},
          {"bass", &bass_triangle, 1.1, 0.0,
           join({intro_bass, tune_bass, climb_bass, tune_bass, bridge_bass})},
          {"drums", nullptr, 0.8, 0.0,
           join({beat_crash, beat, beat, beat_fill, eight_bars_of_beat, eight_bars_of_beat,
                 eight_bars_of_beat, beat_crash, half_time, half_time, half_time, beat_crash, beat,
                 beat_open, roll})},
      }};
}
