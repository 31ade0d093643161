#include "platform/input/typed_text.h"

namespace {

// More than anyone types between two passes of a screen; a flood of text is cut here.
constexpr size_t most_waiting = 1024;

std::string waiting;

}  // namespace

void text_typed(const char* text) {
  for (const char* c = text; *c != '\0' && waiting.size() < most_waiting; ++c) {
    waiting += *c;
  }
}

std::string take_typed_text() {
  std::string taken;
  taken.swap(waiting);
  return taken;
}
