#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/x_session.h"

struct BITMAP;

// One game started in a real X server, its window found by the game's own process, and driven as
// a player drives it: a key is pressed when the screen that takes it is up, and held until what
// it does is seen. Every wait has a deadline; a game still running when this ends is killed, so
// that nothing is left behind for the next test.
class Game_window {
 public:
  // Pictures of the window are kept in `folder` while they are looked at.
  Game_window(const X_session& x, const std::string& folder);
  ~Game_window();
  Game_window(const Game_window&) = delete;
  Game_window& operator=(const Game_window&) = delete;

  // Starts `arguments` in `directory` with `environment` added (DISPLAY is this X server) and
  // waits for the game's own window, which then gets the focus. False when no window came up.
  // The game's stderr goes to `err_fd` when it is not -1.
  bool start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& directory, int err_fd = -1);

  // As start, for a game whose picture shows inside `window`, a compositor's window on this X
  // server (a Wayland desktop): keys go to it, and captures are of it. True once it started.
  bool start_inside(const std::string& window, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, const std::string& directory);
  // Where the game's picture stands in the window: the (x, y) that every text is looked for at
  // is taken from there.
  void set_origin(int x, int y) {
    origin_x_ = x;
    origin_y_ = y;
  }

  const std::string& id() const { return window_; }
  int pid() const { return game_; }

  // An X tool on this server, given at most 30 seconds.
  Command_result x_tool(std::vector<std::string> arguments) const;

  // Captures the window until `ready` holds for the picture (the game draws continuously),
  // giving up after `seconds`. Returns the last capture, or null; the caller destroys it.
  BITMAP* capture_until(const std::function<bool(BITMAP*)>& ready, double seconds = 30) const;

  // Whether `text` comes up at (x, y) of the window.
  ::testing::AssertionResult comes_up(int x, int y, const std::string& text,
                                      double seconds = 30) const;

  // Presses `key` for a short moment, once: a screen that reads the key on each pass sees it
  // once, and its rest after a key ends after the key is up, so it is never taken twice.
  void tap(const std::string& key) const;

  // Taps `key` until `ready` is seen (a press that fell into a screen's rest did nothing, so it
  // is pressed again), then waits as long as the longest rest a screen takes after a key, so
  // that the next key finds the screen looking for it.
  ::testing::AssertionResult tap_until(const std::string& key,
                                       const std::function<bool(BITMAP*)>& ready) const;
  ::testing::AssertionResult tap_until(const std::string& key, int x, int y,
                                       const std::string& text) const;

  // Holds `key` down until `text` comes up at (x, y), then lets it go: for a key the next screen
  // does not take, pressed where a screen may still be resting.
  ::testing::AssertionResult hold_until(const std::string& key, int x, int y,
                                        const std::string& text) const;

  // Moves the ">" that marks the chosen row, at column `x` of rows `first_y`, `first_y + 20`, …
  // (`rows` of them), to row `target` with UP and DOWN.
  ::testing::AssertionResult choose_row(int x, int first_y, int rows, int target) const;

  // Holds `key` (ESC in the menu, say) until the game ends; returns its exit status, or
  // timed_out when it did not end within 30 seconds (it is killed then).
  int end_with(const std::string& key);

  // The game's exit status once it has ended by itself, within `seconds`, or timed_out.
  int wait_exit(double seconds = 30);

 private:
  const X_session& x_;
  std::string shot_;
  bool shows_here(BITMAP* picture, int x, int y, const std::string& text) const;
  int marked_row(BITMAP* picture, int x, int first_y, int rows) const;

  std::string window_;
  int game_ = -1;
  int origin_x_ = 0;
  int origin_y_ = 0;
};

// Whether `text` stands at (x, y) of `picture` in the game's white.
bool shows(BITMAP* picture, int x, int y, const std::string& text);
