#include "platform/window/x11_window.h"

// A page's canvas is no X11 window: SDL's own calls serve for every change.

bool x11_video() {
  return false;
}

bool x11_ask_full_screen(SDL_Window*, bool) {
  return false;
}

bool x11_mark_full_screen(SDL_Window*) {
  return false;
}

bool x11_place_window(SDL_Window*, int, int, int, int) {
  return false;
}
