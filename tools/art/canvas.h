#pragma once

#include <allegro.h>

#include <cstdint>
#include <initializer_list>

// Small drawing helpers shared by the picture recipes.

struct Rgb {
  int r, g, b;
};

int colour(Rgb c);
// The transparent colour of every sprite.
constexpr Rgb mask_pink{255, 0, 255};
// Mixes a and b: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);

// A new picture of w x h, all of it transparent.
BITMAP* new_sprite(int w, int h);
// True where the sprite is transparent, and everywhere outside it.
bool is_clear(BITMAP* sprite, int x, int y);

// Fills rows top..bottom with a vertical blend from `from` to `to`.
void vertical_gradient(BITMAP* target, int left, int top, int right, int bottom, Rgb from, Rgb to);

// Text in the built-in font, scaled up `scale` times.
void big_text(BITMAP* target, const char* text, int x, int y, int scale, Rgb ink);
void big_text_centred(BITMAP* target, const char* text, int centre_x, int y, int scale, Rgb ink);

// A one-pixel outline in `edge` around every non-pink shape of a sprite.
void outline_sprite(BITMAP* sprite, Rgb edge);

// Noise from a fixed hash, so every run draws the same pictures without touching the C
// library's generator.
uint32_t hash_at(int x, int y, uint32_t seed);
// 0 <= noise < 1 for one pixel.
double noise(int x, int y, uint32_t seed);
// Smooth noise in 0..1 that changes over about `cell` pixels.
double smooth_noise(double x, double y, double cell, uint32_t seed);

// The shadow a raised thing casts on the ground, the sun being at the top-left: clear pixels up
// to `depth` pixels down-right of the sprite's shape turn `shade`, every other one, so the
// shadow is see-through and darkens whatever the frame draws under the sprite.
void drop_shadow(BITMAP* sprite, int depth, Rgb shade);

// Stands `thing` (a sprite of the same size) on `ground`: its shadow darkens what lies
// down-right of it, or falls see-through in `open_shade` where the ground is clear, and then it
// is laid on top.
void stand_on(BITMAP* ground, BITMAP* thing, int depth, Rgb open_shade);

// Ordered 4 x 4 dither threshold in 0..1 for a pixel, for even see-through patterns.
double dither(int x, int y);
