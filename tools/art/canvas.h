#pragma once

#include <allegro.h>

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

// Fills rows top..bottom with a vertical blend from `from` to `to`.
void vertical_gradient(BITMAP* target, int left, int top, int right, int bottom, Rgb from, Rgb to);

// A filled polygon from a list of x, y pairs.
void fill_polygon(BITMAP* target, std::initializer_list<int> points, Rgb fill);

// Text in the built-in font, scaled up `scale` times.
void big_text(BITMAP* target, const char* text, int x, int y, int scale, Rgb ink);
void big_text_centred(BITMAP* target, const char* text, int centre_x, int y, int scale, Rgb ink);

// A one-pixel outline in `edge` around every non-pink shape of a sprite.
void outline_sprite(BITMAP* sprite, Rgb edge);
