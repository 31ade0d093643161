#pragma once

#include "mix.h"
#include "pcm.h"

// The sounds of weapons being fired, by the player and at the player.

// A rising whoosh: the noise opens up as the rocket gathers speed, a tone climbs with it, and a
// short crack of ignition gives it an edge from the first millisecond.
inline Pcm rocket_launch() {
  return mix(-2.5, {{Waveform::noise, 0.0, 0.35, 500, 5000, 1.0, 0.03, 0.0, 0.15},
                    {Waveform::triangle, 0.0, 0.35, 220, 880, 0.3, 0.01, 0.0, 0.15},
                    {Waveform::noise, 0.0, 0.06, 4000, 2000, 0.6, 0.001, 0.02, 0.02}});
}

// One shot of a burst fired every 60 ms: a bright crack over a small thud, gone well before
// the next shot so a burst stays a rattle and not a roar.
inline Pcm gun_shot() {
  return mix(-4.0, {{Waveform::noise, 0.0, 0.08, 8000, 1500, 1.0, 0.0005, 0.015, 0.02},
                    {Waveform::sine, 0.0, 0.06, 200, 70, 0.6, 0.001, 0.02, 0.02}});
}

// A deep sweep upward, doubled by a slightly detuned twin so it beats and sounds wide, with
// a high detuned pair on top that shimmers.
inline Pcm sonic_blast() {
  return mix(-1.5, {{Waveform::sine, 0.0, 0.6, 50, 200, 1.0, 0.01, 0.0, 0.25},
                    {Waveform::sine, 0.0, 0.6, 51, 206, 0.8, 0.01, 0.0, 0.25},
                    {Waveform::sine, 0.0, 0.6, 100, 400, 0.4, 0.01, 0.0, 0.25},
                    {Waveform::sine, 0.05, 0.55, 1500, 3000, 0.12, 0.05, 0.0, 0.25},
                    {Waveform::sine, 0.05, 0.55, 1509, 3024, 0.12, 0.05, 0.0, 0.25}});
}

// The enemy's rocket: higher, thinner and falling, so it is told apart from the player's own
// at once, and quieter, since there are many of them.
inline Pcm enemy_rocket_launch() {
  return mix(-5.5, {{Waveform::noise, 0.0, 0.3, 6000, 1200, 1.0, 0.01, 0.0, 0.15},
                    {Waveform::triangle, 0.0, 0.3, 1100, 500, 0.25, 0.005, 0.0, 0.15}});
}
