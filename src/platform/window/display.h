#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ground/drawing.h"

// The game's window. The game draws its 640 x 480 picture into Allegro's `screen`, a memory
// bitmap; the window shows it enlarged by whole pixels, sharp, centred on black. A thread of its
// own presents the newest picture, at most once per refresh of the display, so that the game's
// pace never depends on the window's size, the desktop's resolution or vsync. Where the display
// renders on a GPU, SDL's renderer scales the picture; where only the processor would (no GPU,
// a virtual machine, Xvfb), the picture is enlarged here into what SDL shows, which costs far less
// than SDL's software scaling.

struct Display_options {
  bool full_screen = false;  // at the desktop's own resolution
  int scale = 1;             // of the window: 1 to 3, or the largest the desktop has room for
  bool vsync = false;        // presents wait for the display's refresh (in their own thread)
  // The window's icon: icon_size x icon_size pixels of red, green, blue and coverage, row after
  // row (none when null).
  const uint8_t* icon_rgba = nullptr;
  int icon_size = 0;
};

// Opens the window, titled "velmo", and starts presenting. Returns false when no window can be
// opened; `why` then says why.
bool open_display(const Display_options& options, std::string& why);

// Whether the window is open.
bool display_open();
// Whether the open display is on a desktop, not on a video driver that shows nothing (SDL's
// dummy or offscreen drivers, which tests name).
bool display_on_desktop();

// Whether a picture has been handed to the window since it opened.
bool picture_handed();

// The factor the picture is shown at (1 without a window).
int display_scale();

// How the picture reaches the screen: "renderer NAME" or "enlarged into the window" ("" without
// a window).
std::string display_path();

// Hands the picture in `screen` to the presenting thread when it has changed and a present is
// due (or the caller is about to sleep for longer than a refresh, so that it is not held back).
// Called by the seam before every sleep and every polling pass; costs a comparison at most.
void offer_picture(int rest_ms);

// Stops presenting and closes the window.
void close_display();

// Ends SDL, once close_display and the rest of the platform are done with it. SDL's video stays
// as it is where the display was lost (see window_watch.h): ending it would ask the display.
void end_sdl();

// For tests and benchmarks: presents the picture now, on this thread, and waits until it is shown.
void present_now();

// For tests: what the window shows, as pixels of 0x00RRGGBB, row after row. False without a
// window, or where SDL's renderer keeps what it shows to itself.
bool read_window(std::vector<uint32_t>& pixels, int& width, int& height);
