#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

// The thread that presents the game's picture in the window: it takes the newest picture the
// game has offered and shows it, at most once per refresh of the display, so that no present,
// however slow, ever holds up the game's thread.

struct Presenter_options {
  SDL_Window* window = nullptr;
  bool vsync = false;
  bool try_renderer = true;   // SDL's renderer first, where the display may have a GPU
  bool any_renderer = false;  // the player asked SDL for a renderer by name: take it as it is
  int refresh_hz = 60;
};

// Starts the thread, which then chooses how to present (starting OpenGL can take a while; the
// game goes on meanwhile).
void start_presenter(const Presenter_options& options);

// Hands a picture of picture_width x picture_height pixels to the thread, with the rows that
// changed since the last one handed (`whole` for all). The thread shows the newest it has.
void hand_picture(const uint32_t* pixels, int first_row, int rows);

// Shows everything again at the next present (the window was uncovered or resized).
void present_whole_again();

// Whether the window can be seen at all: a minimised or hidden window is not presented to.
void set_window_visible(bool visible);

// Waits until everything handed has been shown.
void wait_until_presented();

// How the thread presents; waits until it has chosen.
std::string presenter_path();

// Stops the thread and releases what it made (before the window goes).
void stop_presenter();
