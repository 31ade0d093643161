#pragma once

#include <vector>

#include "base/bmp_header.h"

struct BITMAP;

// Makes the picture of a BMP file read whole, whose header read_sound_bmp() has judged sound:
// what Allegro's loader makes of the file, with the default palette. The game's own pictures
// (24 bits a pixel, no gap after the headers) are read here, row by row, into the 32-bit
// bitmap the loader would give; every other kind goes to the loader, which reads these bytes.
// nullptr when the loader gives up or there is no room.
BITMAP* bitmap_of_bmp(const std::vector<unsigned char>& bytes, const Bmp_layout& layout);
