#include "platform/seam.h"

#include <allegro.h>

#include <chrono>

#include "platform/display.h"
#include "platform/screenshot.h"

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

// Presents the picture, then sleeps what is left of `ms`: an enlarged picture costs the game
// no pace.
void present_and_rest(int ms) {
  const auto start = std::chrono::steady_clock::now();
  present();
  const auto spent_us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
  const long left_ms = (ms * 1000L - spent_us + 500) / 1000;
  if (left_ms > 0) {
    rest(static_cast<unsigned int>(left_ms));
  }
}

// True while time and the keyboard are the real ones: no clock, or a clock that only adds to them
// (a replay watched in the window).
bool real_time() {
  return installed_clock == nullptr || installed_clock->real_time();
}

}  // namespace

void seam_rest(int ms) {
  if (real_time()) {
    present_and_rest(ms);
  } else {
    present();
  }
  if (installed_clock != nullptr) {
    installed_clock->rest(ms);
  }
}

void seam_poll() {
  if (real_time()) {
    // An idle screen would otherwise keep a core busy redrawing what it already shows. A few
    // milliseconds are far below the shortest key press a player makes.
    present_and_rest(screen_poll_rest_ms);
    poll_allegro_keyboard();
  } else {
    present();
  }
  if (installed_clock != nullptr) {
    installed_clock->poll();
  }
  take_screenshot_on_f12();
}

void seam_poll_tick() {
  if (real_time()) {
    poll_allegro_keyboard();
  }
  if (installed_clock != nullptr) {
    installed_clock->poll_tick();
  }
  if (installed_clock == nullptr || !installed_clock->fill_tick_keys(tick_keys)) {
    take_tick_keys();
  }
  take_screenshot_on_f12();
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
