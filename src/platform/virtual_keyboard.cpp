/*
 * Plays a script of timed input against a clock that moves only when the game sleeps or polls. The
 * script methods queue events at a cursor of their own; rest(), poll() and poll_tick() move the
 * clock through advance(), which applies each due event to Allegro's key[], the scripted pad, the
 * typed text or the flags the game asks for. The cursor and the clock are independent, so a script
 * may be written ahead of the run or added to during it.
 */
#include "platform/virtual_keyboard.h"

#include <allegro.h>

#include <algorithm>
#include <string>

#include "platform/input/keyboard.h"
#include "platform/input/typed_text.h"

Virtual_keyboard::Virtual_keyboard(int poll_step_ms) : poll_step_ms_(poll_step_ms) {}

void release_all_keys() {
  let_go_of_pressed_keys();
  for (int k = 0; k < KEY_MAX; ++k) {
    key[k] = 0;
  }
  take_tick_keys();
}

// Leaves no key held for whatever runs next.
Virtual_keyboard::~Virtual_keyboard() {
  release_all_keys();
}

// Searches only from next_event_ on, so a new event never lands among those already applied. One
// whose time has passed is applied at the next advance().
void Virtual_keyboard::add(int64_t at_ms, Kind kind, int a, int b) {
  Event event{at_ms, kind, a, b};
  // Events keep their scripted order among equal times.
  auto place =
      std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_event_), events_.end(),
                       event, [](const Event& a, const Event& b) { return a.at_ms < b.at_ms; });
  events_.insert(place, event);
}

Virtual_keyboard& Virtual_keyboard::press(int scancode, int hold_ms) {
  return press_together({scancode}, hold_ms);
}

// With the cursor at 100 and a hold of 50, all keys go down at 100 and up at 150, where the cursor
// stays. If the clock passes both times in one advance(), the game never sees the keys down; a
// script extended during a run can avoid that with wait_until(now()) first.
Virtual_keyboard& Virtual_keyboard::press_together(std::initializer_list<int> scancodes,
                                                   int hold_ms) {
  for (int scancode : scancodes) {
    add(cursor_ms_, Kind::key, scancode, 1);
  }
  cursor_ms_ += hold_ms;
  for (int scancode : scancodes) {
    add(cursor_ms_, Kind::key, scancode, 0);
  }
  return *this;
}

Virtual_keyboard& Virtual_keyboard::key_down(int scancode) {
  add(cursor_ms_, Kind::key, scancode, 1);
  return *this;
}

Virtual_keyboard& Virtual_keyboard::key_up(int scancode) {
  add(cursor_ms_, Kind::key, scancode, 0);
  return *this;
}

Virtual_keyboard& Virtual_keyboard::lose_focus() {
  add(cursor_ms_, Kind::focus_loss, 0, 0);
  return *this;
}

Virtual_keyboard& Virtual_keyboard::pad_press(Pad_button button, int hold_ms) {
  pad_down(button);
  cursor_ms_ += hold_ms;
  return pad_up(button);
}

Virtual_keyboard& Virtual_keyboard::pad_down(Pad_button button) {
  add(cursor_ms_, Kind::pad_button, button, 1);
  return *this;
}

Virtual_keyboard& Virtual_keyboard::pad_up(Pad_button button) {
  add(cursor_ms_, Kind::pad_button, button, 0);
  return *this;
}

Virtual_keyboard& Virtual_keyboard::pad_stick(int x, int y) {
  add(cursor_ms_, Kind::pad_stick, x, y);
  return *this;
}

bool Virtual_keyboard::fill_pad(Pad_state& pad) {
  if (pads_through_sdl_) {
    return false;
  }
  pad = pad_;
  return true;
}

// Reports each loss once, by clearing the flag; close_requested_, in contrast, stays set.
bool Virtual_keyboard::take_focus_loss() {
  const bool lost = focus_lost_;
  focus_lost_ = false;
  return lost;
}

void Virtual_keyboard::apply(const Event& event) {
  switch (event.kind) {
    case Kind::key:
      key[event.a] = event.b != 0 ? 1 : 0;
      break;
    case Kind::close:
      close_requested_ = true;
      break;
    case Kind::focus_loss:
      focus_lost_ = true;
      break;
    case Kind::pad_button:
      if (event.a > pad_none && event.a < pad_button_count) {
        pad_.buttons[event.a] = event.b != 0;
      }
      break;
    case Kind::pad_stick:
      pad_.stick_x = event.a;
      pad_.stick_y = event.b;
      break;
    case Kind::text:
      text_typed(texts_[static_cast<size_t>(event.a)].c_str());
      break;
  }
}

Virtual_keyboard& Virtual_keyboard::wait(int ms) {
  cursor_ms_ += ms;
  return *this;
}

Virtual_keyboard& Virtual_keyboard::wait_until(int64_t ms) {
  cursor_ms_ = std::max(cursor_ms_, ms);
  return *this;
}

Virtual_keyboard& Virtual_keyboard::type(const std::string& text) {
  // The event holds only an index, which stays valid because texts_ only grows.
  texts_.push_back(text);
  add(cursor_ms_, Kind::text, static_cast<int>(texts_.size() - 1), 0);
  return *this;
}

Virtual_keyboard& Virtual_keyboard::close_window() {
  add(cursor_ms_, Kind::close, 0, 0);
  return *this;
}

void Virtual_keyboard::advance(int64_t ms) {
  now_ms_ += ms;
  while (next_event_ < events_.size() && events_[next_event_].at_ms <= now_ms_) {
    apply(events_[next_event_++]);
  }
  const int64_t last = events_.empty() ? 0 : events_.back().at_ms;
  // Counting from the cursor too lets a script end in a long wait(): with the cursor at 550 and a
  // patience of 10,000, the throw comes once the clock is past 10,550.
  if (now_ms_ > std::max(last, cursor_ms_) + patience_ms_) {
    throw Script_ran_out("the game was still running " + std::to_string(patience_ms_) +
                         " ms of virtual time after the key script had ended");
  }
}

void Virtual_keyboard::rest(int ms) {
  rests_.push_back(ms);
  if (on_rest) {
    // Events that on_rest adds within this sleep are still applied by it.
    on_rest(ms);
  }
  advance(ms);
}

void Virtual_keyboard::poll() {
  ++polls_;
  advance(poll_step_ms_);
  if (on_poll) {
    on_poll();
  }
}

void Virtual_keyboard::poll_tick() {
  ++ticks_;
  // Moves no time, but applies events added since the last advance() that are already due, and
  // checks the patience.
  advance(0);
  if (on_poll) {
    on_poll();
  }
}
