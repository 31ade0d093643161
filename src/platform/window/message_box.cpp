#include "platform/window/message_box.h"

#include <SDL.h>

#include "platform/window/display.h"

namespace {
bool allowed = false;
}

void allow_message_boxes() {
  allowed = true;
}

void show_message_box(const char* text) {
  // Before the window, a box finds the desktop itself; with the window open, only where the
  // window is on a desktop (SDL's box crashed on its dummy driver). It fails quietly where no
  // desktop takes it: the text is on stderr already.
  if (display_open() ? display_on_desktop() : allowed) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "velmo", text, nullptr);
  }
}
