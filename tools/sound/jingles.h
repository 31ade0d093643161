#pragma once

#include "mix.h"
#include "pcm.h"

// The little tunes of the menus and of winning.

// A short clean blip: a pure tone with a faint octave, so it is heard without being harsh
// when the keys are pressed in quick succession.
inline Pcm menu_key() {
  return mix(-5.0, {{Waveform::sine, 0.0, 0.06, 1320, 1320, 1.0, 0.002, 0.03, 0.02},
                    {Waveform::sine, 0.0, 0.06, 2640, 2640, 0.2, 0.002, 0.015, 0.02}});
}

// Up a major arpeggio to a ringing chord, played by the band of the music.
Pcm mission_complete();

// The medal's fanfare: three quick notes, then the menu's call, up to a held chord.
Pcm medal();
