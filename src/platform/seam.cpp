#include "platform/seam.h"

#include <allegro.h>

#include "platform/files/screenshot.h"
#include "platform/ground/end_signals.h"
#include "platform/ground/sleep.h"
#include "platform/input/keyboard.h"
#include "platform/sound/sound_keeper.h"
#include "platform/window/display.h"
#include "platform/window/events.h"
#include "platform/window/full_screen.h"

namespace {

Input_clock* installed_clock = nullptr;
char tick_keys[KEY_MAX] = {};
Bindings bindings = default_bindings();
bool pause_on_focus_loss = true;
// The pad at the last look (a tick or a screen's pass), for telling a button that goes down from
// one that is held.
Pad_state pad_before;
// What the pad answers in this screen pass: Y, N and ENTER.
bool pad_yes = false;
bool pad_no = false;
bool pad_enter = false;
// What the pad pressed in this screen pass, and the ways it holds pushed from look to look.
Pad_presses pass_presses;
Pad_pushes pushes;
// The buttons pressed on a screen (the menu's, a prompt) and held since. They fly nothing until
// they are let go of: the a that takes THE BASE fires no rocket, the b that flies on from the
// pause no burst of the gun.
bool pressed_on_a_screen[pad_button_count] = {};
// Start-up work that waits for the first picture to be on its way to the window.
void (*after_first)() = nullptr;
// Background work of every screen's pass.
void (*pass_work)() = nullptr;

// How long before the end of a rest the window's events of a switch are taken: as long as
// taking them costs, at the most.
constexpr int64_t events_after_switch_us = 1000;

// Offers the picture to the window, then sleeps what is left of `ms`: showing the picture costs
// the game no pace, and neither does a switch to or from full screen, made here in the rest.
void present_and_rest(int ms) {
  const int64_t start = monotonic_us();
  const int64_t end = start + ms * 1000LL;
  offer_picture(ms);
  // The window's own events of a switch (its new size, what it uncovers, the window manager's
  // answer) are taken in the rest too, near its end, when they have come: not left to the pump
  // after it, which is the next tick's time.
  if (make_asked_switch()) {
    pump_events();
    sleep_until_us(end - events_after_switch_us);
    pump_events();
  }
  if (after_first != nullptr && picture_handed()) {
    void (*const work)() = after_first;
    after_first = nullptr;
    work();
  }
  sleep_until_us(end);
}

// The pad from the clock when it gives one, else from the joystick driver.
Pad_state pad_now() {
  Pad_state pad;
  if (installed_clock == nullptr || !installed_clock->fill_pad(pad)) {
    pad = read_pad();
  }
  return pad;
}

// Whether the window lost the focus since the last call (the clock's window when it has one).
bool take_focus_loss() {
  const bool window_lost = take_window_focus_loss();
  if (installed_clock != nullptr) {
    return installed_clock->take_focus_loss();
  }
  return window_lost;
}

// True while time and the keyboard are the real ones: no clock, or a clock that only adds to them
// (a replay watched in the window).
bool real_time() {
  return installed_clock == nullptr || installed_clock->real_time();
}

// A key the pad pressed, a press, and a tap the last look saw, last only until the game looks
// again.
void forget_the_last_look() {
  let_go_of_pressed_keys();
  let_go_of_seen_taps();
  pass_presses = Pad_presses{};
}

}  // namespace

void seam_rest(int ms) {
  forget_the_last_look();
  if (real_time()) {
    present_and_rest(ms);
  }
  // Keys let go of during the sleep are up when the caller looks again, as if key[] had been kept
  // current all along: a screen left with ESC must not find ESC still down in the menu.
  pump_events();
  tend_sound();
  if (installed_clock != nullptr) {
    installed_clock->rest(ms);
  }
}

void seam_poll() {
  forget_the_last_look();
  if (real_time()) {
    // An idle screen would otherwise keep a core busy redrawing what it already shows. A few
    // milliseconds are far below the shortest key press a player makes.
    present_and_rest(screen_poll_rest_ms);
  }
  pump_events();
  tend_sound();
  if (installed_clock != nullptr) {
    installed_clock->poll();
  }
  const Pad_state pad = pad_now();
  pad_yes = pad_answers(KEY_Y, pad, pad_before, bindings);
  pad_no = pad_answers(KEY_N, pad, pad_before, bindings);
  pad_enter = pad_answers(KEY_ENTER, pad, pad_before, bindings);
  pass_presses = pad_presses(pad, pad_before, pushes);
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    pressed_on_a_screen[b] = pad.buttons[b] && (pressed_on_a_screen[b] || pass_presses[b]);
  }
  pad_before = pad;
  // Outside a flight, losing the focus changes nothing.
  take_focus_loss();
  take_pad_loss();  // nor does losing a pad, which has let go of everything already
  take_screenshot_on_f12();
  // A screen is no tick: the choice of a switch made in a flight is kept now.
  tell_full_screen_switch();
  keys_seen();
  if (pass_work != nullptr) {
    pass_work();
  }
}

void seam_poll_tick() {
  forget_the_last_look();
  pump_events();
  // Only looks at flags, or hands over a device another thread has opened: no tick waits on one.
  tend_sound();
  if (installed_clock != nullptr) {
    installed_clock->poll_tick();
  }
  const Pad_state pad = pad_now();
  // A pad unplugged mid-flight pauses it whatever the setting: the player has lost their controls.
  const bool pad_lost = take_pad_loss();
  const bool paused_by_focus = (take_focus_loss() && pause_on_focus_loss) || pad_lost;
  Pad_state flying = pad;
  for (int b = pad_none + 1; b < pad_button_count; ++b) {
    pressed_on_a_screen[b] = pressed_on_a_screen[b] && pad.buttons[b];
    flying.buttons[b] = pad.buttons[b] && !pressed_on_a_screen[b];
  }
  if (installed_clock == nullptr || !installed_clock->fill_tick_keys(tick_keys)) {
    make_tick_keys(key, flying, pad_before, bindings, paused_by_focus, tick_keys);
  }
  // A way the stick steers in the last tick is no push on the screen that follows.
  pad_presses(pad, pad_before, pushes);
  pad_before = pad;
  take_screenshot_on_f12();
  keys_seen();
}

void take_tick_keys() {
  const Pad_state idle;
  make_tick_keys(key, idle, idle, bindings, false, tick_keys);
}

bool prompt_key(int scancode) {
  const bool from_pad = (scancode == KEY_Y && pad_yes) || (scancode == KEY_N && pad_no) ||
                        (scancode == KEY_ENTER && pad_enter);
  return key[scancode] != 0 || from_pad;
}

const Pad_state& seam_pad() {
  return pad_before;
}

const Pad_presses& pad_presses_of_the_pass() {
  return pass_presses;
}

void press_key_for_the_pass(int scancode) {
  press_key(scancode);
}

void set_bindings(const Bindings& new_bindings) {
  bindings = new_bindings;
}

const Bindings& bindings_in_force() {
  return bindings;
}

void during_screen_passes(void (*work)()) {
  pass_work = work;
}

void set_pause_on_focus_loss(bool pause) {
  pause_on_focus_loss = pause;
}

void after_first_picture(void (*work)()) {
  after_first = work;
  if (work != nullptr && (!display_open() || picture_handed())) {
    after_first = nullptr;
    work();
  }
}

bool tick_key(int scancode) {
  return tick_keys[scancode] != 0;
}

bool seam_close_requested() {
  // A signal comes from outside the window and the keys, whatever clock runs the game.
  if (end_signal_received()) {
    return true;
  }
  if (installed_clock != nullptr) {
    return installed_clock->close_requested();
  }
  return window_close_requested();
}

bool window_close_clicked() {
  return window_close_requested();
}

void set_input_clock(Input_clock* clock) {
  installed_clock = clock;
  // Another clock, another pad: nothing of the last one is held.
  pad_before = Pad_state{};
  pushes = Pad_pushes{};
  for (bool& pressed : pressed_on_a_screen) {
    pressed = false;
  }
}
