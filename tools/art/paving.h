#pragma once

#include "canvas.h"

// Man-made ground of mission 1: concrete and asphalt, flat on the ground, so no outline.

// Concrete slabs over the rectangle, with joints every `joint` pixels (0: none), a faint
// grain, and the four corner pixels left clear.
void concrete(BITMAP* target, int left, int top, int right, int bottom, Rgb base, int joint,
              uint32_t seed);

// Asphalt over the rectangle: dark, grainy, with worn patches.
void asphalt(BITMAP* target, int left, int top, int right, int bottom, uint32_t seed);

// A dashed line along x or y, `on` pixels painted and `off` left, `width` thick.
void dashes_down(BITMAP* target, int x, int top, int bottom, int width, int on, int off, Rgb c);
void dashes_across(BITMAP* target, int y, int left, int right, int width, int on, int off, Rgb c);
