#pragma once

// Starts Allegro without a display: memory bitmaps only, 32-bit colour, and `screen` pointed at
// a 640 x 480 memory bitmap, so the whole game can run and be read back pixel by pixel.
// Returns false when the library cannot start. Safe to call more than once.
bool start_headless_allegro();

// Whether start_headless_allegro() has started the library (and stop_headless_allegro() not yet
// stopped it).
bool headless_allegro_started();

// Releases the memory screen made by start_headless_allegro().
void stop_headless_allegro();
