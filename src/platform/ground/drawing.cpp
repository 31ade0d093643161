#include "platform/ground/drawing.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

namespace {
bool started = false;
}

bool start_drawing() {
  if (started) {
    return true;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    return false;
  }
  // Set before any colour is made or any picture loaded: every pixel the game ever has is in this
  // order.
  _rgb_r_shift_32 = 16;
  _rgb_g_shift_32 = 8;
  _rgb_b_shift_32 = 0;
  _rgb_a_shift_32 = 24;
  set_color_depth(32);
  screen = create_bitmap(picture_width, picture_height);
  if (screen == nullptr) {
    return false;
  }
  clear_to_color(screen, makecol(0, 0, 0));
  started = true;
  return true;
}

bool drawing_started() {
  return started;
}

void stop_drawing() {
  if (!started) {
    return;
  }
  destroy_bitmap(screen);
  screen = nullptr;
  started = false;
}
