#pragma once

#include <string>

struct BITMAP;

// The bytes of a PNG file showing `picture`: red, green and blue only. The game's 32-bit pixels
// carry a byte that is not a coverage (always 0), and saved as alpha it would make every viewer
// show the picture empty. Returns "" when it cannot be made.
std::string png_bytes(BITMAP* picture);
