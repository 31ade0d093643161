#include "base/messages.h"

#include <allegro.h>

#include <cstdio>

void tell_player(const char* text) {
  std::fprintf(stderr, "velmo: %s\n", text);
  std::fflush(stderr);
  // Without a desktop (no X server, or the headless library of the tests) there is no box.
  if (system_driver != nullptr && system_driver->id != SYSTEM_NONE) {
    allegro_message("%s\n", text);
  }
}
