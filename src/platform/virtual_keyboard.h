#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/seam.h"

// A keyboard on a virtual clock, for running the game without a display or real time: a sleep
// advances the clock by its length, a screen's polling pass by the time the real game gives back
// per pass, a mission tick's read of the keyboard by nothing (its sleep is what paces it), and a
// script of timed key presses and releases writes Allegro's key[] as the clock passes each of
// them.
//
// The script is written against a cursor that starts at 0 ms:
//   keys.press(KEY_3).wait(500).press(KEY_1).wait(300).press(KEY_ESC);
class Virtual_keyboard : public Input_clock {
 public:
  explicit Virtual_keyboard(int poll_step_ms = screen_poll_rest_ms);
  ~Virtual_keyboard() override;
  Virtual_keyboard(const Virtual_keyboard&) = delete;
  Virtual_keyboard& operator=(const Virtual_keyboard&) = delete;

  // Holds `scancode` down from the cursor for `hold_ms`; the cursor moves to the release.
  Virtual_keyboard& press(int scancode, int hold_ms = 50);
  // Holds several keys down together for `hold_ms`.
  Virtual_keyboard& press_together(std::initializer_list<int> scancodes, int hold_ms = 50);
  Virtual_keyboard& key_down(int scancode);
  Virtual_keyboard& key_up(int scancode);
  Virtual_keyboard& wait(int ms);
  // Moves the cursor on to `ms` (never back).
  Virtual_keyboard& wait_until(int64_t ms);
  // Types `text` at the cursor, as the window's typed characters (platform/input/typed_text.h).
  Virtual_keyboard& type(const std::string& text);
  // Clicks the window's close button at the cursor.
  Virtual_keyboard& close_window();
  // Another window takes the focus at the cursor.
  Virtual_keyboard& lose_focus();

  // The pad, scripted like the keys: a button held from the cursor for `hold_ms`, a button going
  // down or up, and the stick moved to where it then stays.
  Virtual_keyboard& pad_press(Pad_button button, int hold_ms = 50);
  Virtual_keyboard& pad_down(Pad_button button);
  Virtual_keyboard& pad_up(Pad_button button);
  Virtual_keyboard& pad_stick(int x, int y);
  // The pad as it stands; a test may also set it directly, per pass or per tick (on_poll).
  Pad_state& pad() { return pad_; }
  // Leaves the pad to SDL: the game then reads the pads SDL has open (a test's virtual ones), as
  // it does without a clock, instead of the scripted pad.
  void read_pads_through_sdl(bool through_sdl) { pads_through_sdl_ = through_sdl; }
  int64_t cursor() const { return cursor_ms_; }

  // How long the game may run past the last scripted event before the script is given up as
  // stuck (Script_ran_out is thrown from the next sleep or poll). Keeps a test from hanging.
  void set_patience(int ms) { patience_ms_ = ms; }

  void rest(int ms) override;
  void poll() override;
  void poll_tick() override;
  bool close_requested() override { return close_requested_; }
  bool fill_pad(Pad_state& pad) override;
  bool take_focus_loss() override;

  int64_t now() const { return now_ms_; }
  int polls() const { return polls_; }
  // Mission ticks that have read the keyboard.
  int ticks() const { return ticks_; }
  // Every sleep the game asked for, in order.
  const std::vector<int>& rests() const { return rests_; }

  // Runs after each polling pass of a screen, and each mission tick's read of the keyboard, has
  // applied its due events: lets a test act per pass or per tick, for example to hold a key for
  // exactly one tick.
  std::function<void()> on_poll;
  // Runs as each sleep begins, before the clock moves: lets a test look at what a screen shows
  // during its pause.
  std::function<void(int ms)> on_rest;

 private:
  enum class Kind { key, close, focus_loss, pad_button, pad_stick, text };
  struct Event {
    int64_t at_ms;
    Kind kind;
    int a;  // the key, the button, the stick's x or the text's place in texts_
    int b;  // down (1) or up (0), or the stick's y
  };

  void add(int64_t at_ms, Kind kind, int a, int b);
  void apply(const Event& event);
  void advance(int64_t ms);

  int poll_step_ms_;
  int64_t cursor_ms_ = 0;
  int64_t now_ms_ = 0;
  int64_t patience_ms_ = 10000;
  size_t next_event_ = 0;
  int polls_ = 0;
  int ticks_ = 0;
  bool close_requested_ = false;
  bool focus_lost_ = false;
  bool pads_through_sdl_ = false;
  Pad_state pad_;
  std::vector<Event> events_;
  std::vector<std::string> texts_;
  std::vector<int> rests_;
};

// Lets go of every key of Allegro's key[], and of the keys the current tick has read.
void release_all_keys();

class Script_ran_out : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
