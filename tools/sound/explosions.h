#pragma once

#include "mix.h"
#include "pcm.h"

// Things blowing up, and the player's fighter being hit. Each explosion is low-passed noise
// whose cut-off falls as the fireball cools, over a sine thump that drops in pitch.

inline Pcm enemy_explosion() {
  return mix(-2.0, {{Waveform::noise, 0.0, 0.9, 2500, 250, 1.0, 0.002, 0.25, 0.3},
                    {Waveform::noise, 0.0, 0.25, 5000, 2000, 0.4, 0.001, 0.05, 0.1},
                    {Waveform::sine, 0.0, 0.4, 110, 40, 0.8, 0.002, 0.12, 0.15}});
}

// Smaller and brighter: a rocket has no airframe to tear apart.
inline Pcm rocket_explosion() {
  return mix(-3.0, {{Waveform::noise, 0.0, 0.45, 6000, 900, 1.0, 0.001, 0.1, 0.15},
                    {Waveform::sine, 0.0, 0.2, 180, 70, 0.5, 0.001, 0.06, 0.08}});
}

// The player's loss, so the biggest of all: the deepest thump, the longest roar, and a second
// blast a quarter of a second in as the fuel goes up.
inline Pcm fighter_explosion() {
  return mix(-1.0, {{Waveform::noise, 0.0, 1.6, 1800, 120, 1.0, 0.003, 0.5, 0.5},
                    {Waveform::noise, 0.0, 0.4, 4000, 1000, 0.4, 0.001, 0.08, 0.15},
                    {Waveform::sine, 0.0, 0.8, 80, 28, 1.0, 0.003, 0.25, 0.3},
                    {Waveform::noise, 0.25, 1.0, 1200, 150, 0.6, 0.01, 0.35, 0.4}});
}

// A clang of metal: partials at the inharmonic ratios of a struck bar (1, 2.76, 5.40, 8.93),
// the lowest doubled a few hertz off so it rings and beats, over the crack of the impact.
inline Pcm fighter_struck() {
  return mix(-2.0, {{Waveform::sine, 0.0, 0.4, 420, 420, 1.0, 0.001, 0.18, 0.1},
                    {Waveform::sine, 0.0, 0.4, 426, 426, 0.5, 0.001, 0.18, 0.1},
                    {Waveform::sine, 0.0, 0.4, 1159, 1159, 0.7, 0.001, 0.12, 0.1},
                    {Waveform::sine, 0.0, 0.4, 2268, 2268, 0.5, 0.001, 0.08, 0.1},
                    {Waveform::sine, 0.0, 0.3, 3751, 3751, 0.35, 0.001, 0.05, 0.1},
                    {Waveform::noise, 0.0, 0.08, 7000, 2000, 0.8, 0.0005, 0.02, 0.03}});
}
