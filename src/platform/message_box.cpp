#include "platform/message_box.h"

#include <SDL.h>

#include "platform/display.h"

namespace {
bool allowed = false;
}

void allow_message_boxes() {
  allowed = true;
}

void show_message_box(const char* text) {
  if (allowed || display_open()) {
    // Fails quietly where no desktop takes a box: the text is on stderr already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "velmo", text, nullptr);
  }
}
