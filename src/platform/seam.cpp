#include "platform/seam.h"

#include <allegro.h>

namespace {

Input_clock* installed_clock = nullptr;
volatile int close_button_pressed = 0;
char tick_keys[KEY_MAX] = {};

void on_close_button() {
  close_button_pressed = 1;
}

void poll_allegro_keyboard() {
  if (keyboard_needs_poll()) {
    poll_keyboard();
  }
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
  // An idle screen would otherwise keep a core busy redrawing what it already shows. A few
  // milliseconds are far below the shortest key press a player makes.
  rest(screen_poll_rest_ms);
  poll_allegro_keyboard();
}

void seam_poll_tick() {
  if (installed_clock == nullptr) {
    poll_allegro_keyboard();
    take_tick_keys();
    return;
  }
  installed_clock->poll_tick();
  if (!installed_clock->fill_tick_keys(tick_keys)) {
    take_tick_keys();
  }
}

void take_tick_keys() {
  for (int k = 0; k < KEY_MAX; ++k) {
    tick_keys[k] = key[k] != 0 ? 1 : 0;
  }
}

bool tick_key(int scancode) {
  return tick_keys[scancode] != 0;
}

bool seam_close_requested() {
  if (installed_clock != nullptr) {
    return installed_clock->close_requested();
  }
  return close_button_pressed != 0;
}

bool window_close_clicked() {
  return close_button_pressed != 0;
}

void set_input_clock(Input_clock* clock) {
  installed_clock = clock;
}

void watch_close_button() {
  set_close_button_callback(on_close_button);
}
