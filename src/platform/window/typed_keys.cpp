#include "platform/window/typed_keys.h"

#include <allegro.h>

#include "platform/ground/sleep.h"
#include "platform/window/events.h"

namespace {

// How long readkey() gives the processor back between looks at the window's events: as long as a
// screen's polling pass does.
constexpr int look_again_ms = 5;

bool looking = false;

// Whether a key waits in Allegro's buffer, after the window's events have been taken.
int key_waiting() {
  if (looking) {
    return FALSE;  // keypressed() below asks again while the buffer is empty
  }
  looking = true;
  pump_events();
  const int waiting = keypressed();
  looking = false;
  return waiting;
}

// readkey() with an empty buffer: the window's events until a key comes, or 0 once the game is
// asked to end. A key that came with the request is still read: clear_keybuf() reads until none
// waits, and would otherwise ask for ever.
int wait_for_typed_key() {
  while (true) {
    if (key_waiting()) {
      return readkey();
    }
    if (window_close_requested()) {
      return 0;
    }
    sleep_until_us(monotonic_us() + look_again_ms * 1000);
  }
}

}  // namespace

void start_keyboard() {
  install_keyboard_hooks(key_waiting, wait_for_typed_key);
}
