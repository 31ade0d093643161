#pragma once

#include "platform/input/controls.h"
#include "platform/input/pad.h"
#include "platform/input/pad_presses.h"

// Every sleep and every read of the keyboard in the game goes through these calls, so that tests
// and benchmarks can run the whole game on a virtual clock with a scripted keyboard. In the real
// game they sleep to the microsecond, hand the picture to the window and take SDL's events.

// Sleeps for `ms` milliseconds.
void seam_rest(int ms);

// Called once at the start of every polling pass of a screen (the menu, its screens, the
// prompts), before the pass reads key[]. A screen only waits for a key, so the real game gives
// the processor back for a few milliseconds here.
void seam_poll();

// Called once at the start of every mission tick. Never sleeps: a tick is paced by the game's
// delay alone. It takes the window's events and freezes the keys the tick reads through
// tick_key(), so that the whole tick sees one state of them. This is the one place
// where the player's devices become the battle's keys: the bound keys, the pad and a lost focus
// (make_tick_keys).
void seam_poll_tick();

// Whether a key was down when the current mission tick read the keys.
bool tick_key(int scancode);

// Takes the keys a tick reads from key[] alone, as they are now. seam_poll_tick() takes them from
// every device; tests of the battle rules, which write key[] themselves, call this directly.
void take_tick_keys();

// Whether a prompt or a panel (the pause prompt, the questions of the menu's screens, the score
// and medal panels) reads `scancode` as down in this polling pass: the key itself, or its answer
// from the pad (pad_answers).
bool prompt_key(int scancode);

// The pad as the last polling pass of a screen read it (idle without a pad).
const Pad_state& seam_pad();

// What the pad pressed in this polling pass of a screen: the buttons gone down and the ways
// pushed since the last look (a tick's included). Nothing once the pass has slept. The menu and
// its screens turn these into the keys they read, each as it means them.
const Pad_presses& pad_presses_of_the_pass();

// Holds `scancode` down in key[] (and feeds it to readkey()) until the next sleep, polling pass or
// tick, as a key tapped in this pass: how a screen takes the pad's presses as its keys.
void press_key_for_the_pass(int scancode);

// The bindings the ticks fly with, from the preferences (start-up, the controls screen).
void set_bindings(const Bindings& bindings);
const Bindings& bindings_in_force();

// Runs `work` once the first picture has been handed to the window, in the real game's first
// sleep or polling pass after it: start-up work that need not hold back the first frame (nullptr
// forgets work not done yet). At once when no window is open or a picture is shown already.
void after_first_picture(void (*work)());

// Runs `work` in every polling pass of a screen: background work that only looks whether
// something has come and starts what comes next (the world table's calls), so that it goes on
// whichever screen is up. Never in a mission tick. nullptr for none.
void during_screen_passes(void (*work)());

// Whether losing the focus pauses a flight (on unless the preferences say otherwise).
void set_pause_on_focus_loss(bool pause);

// True once the player has asked the window to close (its close button), or an end signal has
// come (platform/end_signals.h).
bool seam_close_requested();

// Whether the window's close button has been clicked (or an end signal has come), whatever clock
// is installed.
bool window_close_clicked();

// What the seam calls instead of the real clock and devices while one is installed.
class Input_clock {
 public:
  virtual ~Input_clock() = default;
  virtual void rest(int ms) = 0;
  virtual void poll() = 0;
  virtual void poll_tick() = 0;
  // May give the keys of the tick whose poll_tick() has just run, instead of their being taken
  // from key[] (a replay does, so that a key the viewer presses cannot steer the flight). `keys`
  // has KEY_MAX entries. Returns whether it gave them.
  virtual bool fill_tick_keys(char* /*keys*/) { return false; }
  virtual bool close_requested() { return false; }
  // May give the state of the pad instead of its being read from the pads plugged in (a test's
  // scripted pad; an idle pad for a replay). Returns whether it gave it.
  virtual bool fill_pad(Pad_state& /*pad*/) { return false; }
  // Whether the window has lost the focus since the last call, in place of the real window's.
  virtual bool take_focus_loss() { return false; }
  // True for a clock that runs in real time (a replay watched in the window): the seam then sleeps
  // and reads the keyboard as it does for the game itself, and calls the clock as well.
  virtual bool real_time() const { return false; }
};

// Installs `clock` (nullptr puts the real clock and devices back). The caller keeps ownership.
void set_input_clock(Input_clock* clock);

// How long a screen's polling pass gives the processor back in the real game, in milliseconds.
// The virtual clock counts the same time per pass.
constexpr int screen_poll_rest_ms = 5;
