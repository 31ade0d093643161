#pragma once

#include <string>

struct BITMAP;

// Compares what stands at (x, y) of `frame` with `text` written by the game's own text call in
// `colour` on black cells. Returns an empty string on a match, else what differs.
std::string text_difference(BITMAP* frame, int x, int y, const std::string& text, int colour);

// True when the `columns` x 8 pixel cells from (x, y) are all black.
bool cells_blank(BITMAP* frame, int x, int y, int columns);
