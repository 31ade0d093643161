#include <emscripten.h>

#include <algorithm>

#include "platform/ground/sleep.h"

// In the browser the game's loop runs on the page's own thread: every sleep must give it back to
// the browser (to show the picture, to deliver the keys), or the tab freezes. emscripten_sleep
// does, through ASYNCIFY. The C library's clock_nanosleep must never be reached there: it waits
// without yielding, and takes an absolute deadline for a length.

namespace {

// How late the browser's timers have woken the game, all told, less what was taken off the sleeps
// since. Its timers come up to a millisecond late, which at game speed 10 (a rest of 5 ms a tick)
// made a flight a tenth longer than on the desktop; taken off the next sleeps, the pace over a
// flight is the desktop's. Held within a few milliseconds: a tab in the background, whose timers
// the browser slows to a second, must not have the game race to catch up when it comes back.
int64_t late_us = 0;
constexpr int64_t most_late_us = 4000;
constexpr int64_t most_early_us = -2000;

}  // namespace

int64_t monotonic_us() {
  return static_cast<int64_t>(emscripten_get_now() * 1000.0);
}

void sleep_until_us(int64_t deadline_us) {
  // Slept once, to the nearest millisecond of the deadline less the lateness owed: a second look
  // would only add to a late wake-up.
  const int64_t left_ms = (deadline_us - late_us - monotonic_us() + 500) / 1000;
  if (left_ms <= 0) {
    return;
  }
  emscripten_sleep(static_cast<unsigned int>(left_ms));
  late_us = std::clamp(late_us + monotonic_us() - deadline_us, most_early_us, most_late_us);
}

void sleep_precisely() {
  // The browser's timers are as precise as it makes them; their lateness is made up above.
}
