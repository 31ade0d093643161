/*
 * Flushes the line to stderr before opening the box, which may block.
 */
#include "base/messages.h"

#include <cstdio>

#include "platform/window/message_box.h"

void tell_player(const char* text) {
  std::fprintf(stderr, "velmo: %s\n", text);
  std::fflush(stderr);
  show_message_box(text);
}
