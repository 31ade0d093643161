/*
 * Sets Allegro up with no system driver and a memory bitmap as `screen`, guarded by one flag.
 */
#include "platform/headless.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

namespace {
bool started = false;
}

bool start_headless_allegro() {
  if (started) {
    return true;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    return false;
  }
  set_color_depth(32);
  screen = create_bitmap(640, 480);
  if (screen == nullptr) {
    return false;
  }
  clear_to_color(screen, makecol(0, 0, 0));
  // Set last, so that after a failed start stopping does nothing and starting tries again.
  started = true;
  return true;
}

bool headless_allegro_started() {
  return started;
}

void stop_headless_allegro() {
  if (!started) {
    return;
  }
  destroy_bitmap(screen);
  screen = nullptr;
  started = false;
}
