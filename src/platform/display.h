#pragma once

struct BITMAP;

// The game always draws one 640 x 480 picture into Allegro's `screen`. On a big desktop that is
// a stamp, so the picture can be presented enlarged by whole pixels: then `screen` is a 640 x 480
// memory bitmap, the real screen is kept aside, and present() copies the picture onto it, each
// pixel a square of `scale` x `scale`. At scale 1 in a window nothing is kept aside and the game
// draws straight into the window, as it always has.

constexpr int picture_width = 640;
constexpr int picture_height = 480;

// Sets the graphics mode: full screen at the desktop's own resolution with the picture enlarged
// by the largest whole factor that fits and centred on black; or a window of 640 x 480 times
// `scale`, or the largest scale the desktop has room for. Full screen that cannot be set falls
// back to a window. Returns false when no mode can be set (allegro_error says why).
bool open_display(bool full_screen, int scale);

// The factor the picture is presented at (1 when nothing is kept aside).
int display_scale();

// Copies what changed in the picture since it was last presented onto the real screen, enlarged.
// Does nothing when the game draws straight into the window (or runs headless). The seam calls it
// before every sleep and every polling pass.
void present();

// Puts the real screen back as Allegro's `screen`, before the library shuts down.
void close_display();

// Presents onto `target` instead of a screen of Allegro's: the picture `picture` enlarged by
// `scale` with its top-left corner at (left, top). For tests and benchmarks; close_display()
// ends it (and frees nothing it was given).
void present_onto(BITMAP* picture, BITMAP* target, int scale, int left, int top);
