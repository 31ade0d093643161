#include <emscripten.h>

#include "platform/ground/sleep.h"

// In the browser the game's loop runs on the page's own thread: every sleep must give it back to
// the browser (to show the picture, to deliver the keys), or the tab freezes. emscripten_sleep
// does, through ASYNCIFY. The C library's clock_nanosleep must never be reached there: it waits
// without yielding, and takes an absolute deadline for a length.

int64_t monotonic_us() {
  return static_cast<int64_t>(emscripten_get_now() * 1000.0);
}

void sleep_until_us(int64_t deadline_us) {
  // Slept once, to the nearest millisecond of the deadline: the browser's timers come late rather
  // than early, so a second look would only add to a late wake-up. Reckoned from the deadline,
  // not from the sleep's length, the pace holds however long the work before it took.
  const int64_t left_ms = (deadline_us - monotonic_us() + 500) / 1000;
  if (left_ms > 0) {
    emscripten_sleep(static_cast<unsigned int>(left_ms));
  }
}

void sleep_precisely() {
  // The browser's timers are as precise as it makes them.
}
