#pragma once

#include <string>
#include <vector>

struct BITMAP;

// The bytes of a PNG file showing `picture`: red, green and blue only. The game's 32-bit pixels
// carry a byte that is not a coverage (always 0), and saved as alpha it would make every viewer
// show the picture empty. Returns "" when it cannot be made.
std::string png_bytes(BITMAP* picture);

// The bytes of a PNG file of `width` x `height` pixels given as red, green, blue and coverage,
// row after row (an icon, which is see-through around its shape). "" when it cannot be made.
std::string png_bytes_rgba(const std::vector<unsigned char>& rgba, int width, int height);
