#pragma once

// Allegro is the game's drawing library and nothing more: memory bitmaps, the blitters, the BMP
// loader and the built-in font, with no system, graphics, keyboard, timer or sound driver of its
// own. The game draws every picture into `screen`, a 640 x 480 memory bitmap; the window (see
// display.h) shows it. The same set-up runs the game without any display at all, in tests and
// replays, where every frame can be read back pixel by pixel.

constexpr int picture_width = 640;
constexpr int picture_height = 480;

// Starts Allegro for drawing: 32-bit colour whose pixels are 0x00RRGGBB, the layout of the
// desktop's own pictures and of SDL's XRGB8888, so that showing the picture is a plain copy; and
// `screen` a black 640 x 480 memory bitmap. Returns false when the library cannot start. Safe to
// call more than once.
bool start_drawing();

// Whether start_drawing() has started the library (and stop_drawing() not yet stopped it).
bool drawing_started();

// Releases the memory screen made by start_drawing().
void stop_drawing();
