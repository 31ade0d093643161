#pragma once

#include <cstdint>

// Enlarging the picture by whole pixels, for a window that has no GPU to do it: each pixel becomes
// a square of `scale` x `scale` of the same colour, so the enlarged picture stays sharp.

// Copies rows `first` to `first + rows - 1` of a picture of `width` 32-bit pixels per row
// (`source` points at its row 0, `source_pitch` bytes apart) into `target`, which points at where
// the picture's pixel (0, 0) goes, `target_pitch` bytes per row.
void enlarge_rows(const uint32_t* source, int source_pitch, int width, int first, int rows,
                  int scale, uint8_t* target, int target_pitch);
