#include "platform/window/window_watch.h"

// The page's canvas cannot be destroyed under the game: there is nothing to watch.

void watch_window(SDL_Window*) {}

void stop_watching_window() {}

void window_destroyed() {}

void window_system_event(const SDL_SysWMmsg&) {}

bool window_gone() {
  return false;
}

bool display_lost() {
  return false;
}
