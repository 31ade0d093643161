#pragma once

#include <cstdint>

struct BITMAP;

// The sea of ISLES: small animated waves that drift down with the scenery, and the islands.

// One wave: four pictures of its own shown in turn, and its place. The mission creates the waves;
// the frame draws, animates and moves them.
struct Wave {
  int32_t frame;  // which picture shows next, 0 to 3
  BITMAP* pictures[4];
  int32_t x;
  int32_t y;        // only ever grows
  int32_t counter;  // the animation's tick, 0 to 13
};

// One frame of a wave: draws its picture at its place, moves the animation on and the wave one
// pixel down. Over 42 frames a wave shows its first picture for 13, the second and third for 14
// each and the fourth for just one.
void step_wave(Wave& wave, BITMAP* target);
// The two halves of the wave step: the picture it shows in this frame at its place, and the move
// to the next frame.
void draw_wave(const Wave& wave, BITMAP* target);
void move_wave_on(Wave& wave);

// The fourteen islands, from slots 9 to 15 of mission 2's picture table, scrolling one pixel a
// frame; the frame drawn while `stop` is 99 rewinds them for the next mission.
void display_isles(BITMAP* target, BITMAP** table);
// The two halves of display_isles: the islands where this frame shows them, and their scroll
// position moved on (or rewound).
void draw_isles(BITMAP* target, BITMAP** table);
void move_isles_on();
