#pragma once

#include <cstddef>
#include <string>

struct BITMAP;

// Every text of the game is written with Allegro's built-in 8 x 8 font on black cells, placed by
// its top-left corner.
void print_text(BITMAP* target, int x, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// `text` as the font can draw it: every character beyond printable ASCII (a control character,
// a byte of UTF-8) becomes '?', and a text longer than `most` characters ends in "...". For
// texts from outside the game (the world table's names and reasons), always written with "%s".
std::string drawable_text(const std::string& text, size_t most = 200);

int white();
int black();
// The gold of the title on the menu picture, and its shadow: what the pad is choosing.
int gold();
int gold_shadow();

// Width in pixels of one character of the built-in font.
constexpr int char_width = 8;
