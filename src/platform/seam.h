#pragma once

// Every sleep and every pass of a polling loop in the game goes through these two calls, so
// that tests and benchmarks can run the whole game on a virtual clock with a scripted keyboard.
// In the real game they are Allegro's rest() and keyboard polling.

// Sleeps for `ms` milliseconds.
void seam_rest(int ms);

// Called once at the start of every polling pass, before the pass reads key[].
void seam_poll();

// True once the player has asked the window to close (its close button).
bool seam_close_requested();

// What the seam calls instead of Allegro while one is installed.
class Input_clock {
 public:
  virtual ~Input_clock() = default;
  virtual void rest(int ms) = 0;
  virtual void poll() = 0;
  virtual bool close_requested() { return false; }
};

// Installs `clock` (nullptr puts Allegro back). The caller keeps ownership.
void set_input_clock(Input_clock* clock);

// Routes the window's close button to seam_close_requested(). Needs a graphics mode.
void watch_close_button();
