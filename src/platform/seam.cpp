#include "platform/seam.h"

#include <allegro.h>

namespace {

Input_clock* installed_clock = nullptr;
volatile int close_button_pressed = 0;

void on_close_button() {
  close_button_pressed = 1;
}

}  // namespace

void seam_rest(int ms) {
  if (installed_clock != nullptr) {
    installed_clock->rest(ms);
    return;
  }
  rest(ms);
}

void seam_poll() {
  if (installed_clock != nullptr) {
    installed_clock->poll();
    return;
  }
  if (keyboard_needs_poll()) {
    poll_keyboard();
  }
}

bool seam_close_requested() {
  if (installed_clock != nullptr) {
    return installed_clock->close_requested();
  }
  return close_button_pressed != 0;
}

void set_input_clock(Input_clock* clock) {
  installed_clock = clock;
}

void watch_close_button() {
  set_close_button_callback(on_close_button);
}
