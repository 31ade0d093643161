#include "e2e/game_window.h"

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include <unistd.h>

#include "support/deadline.h"
#include "support/screen_text.h"
#include "ui/text.h"

namespace {

using waits::after;
using waits::Clock;
using waits::milliseconds_left;

// How long a tap holds its key: long enough for a screen's pass to see it however busy the
// machine is, and let go before any screen's rest after a key (200 ms) could end and see it
// again. One xdotool process presses and lets go, so the hold is not stretched by starting a
// second one.
constexpr const char* tap_seconds = "0.15";
// The longest rest a screen takes after a key (a prompt's guard, the name's confirmation).
constexpr useconds_t longest_rest_us = 300000;
// How long a tap's effect may take to show before the tap is taken as fallen into a rest.
constexpr double effect_seconds = 10;
constexpr int tries = 3;

}  // namespace

bool shows(BITMAP* picture, int x, int y, const std::string& text) {
  return picture != nullptr && text_difference(picture, x, y, text, white()).empty();
}

bool Game_window::shows_here(BITMAP* picture, int x, int y, const std::string& text) const {
  return shows(picture, origin_x_ + x, origin_y_ + y, text);
}

// The row whose ">" shows, or -1.
int Game_window::marked_row(BITMAP* picture, int x, int first_y, int rows) const {
  for (int r = 0; r < rows; ++r) {
    if (shows_here(picture, x, first_y + 20 * r, ">")) {
      return r;
    }
  }
  return -1;
}

Game_window::Game_window(const X_session& x, const std::string& folder)
    : x_(x), shot_(folder + "/window.bmp") {}

Game_window::~Game_window() {
  end_program(game_);
  std::remove(shot_.c_str());
}

bool Game_window::start(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment, const std::string& directory,
                        int err_fd) {
  std::vector<std::string> with_display = environment;
  with_display.push_back("DISPLAY=" + x_.display());
  game_ = start_program(arguments, with_display, directory, -1, err_fd);
  if (game_ <= 0) {
    return false;
  }
  // By the game's process as well as the name (both must match): another game's window is not
  // this one.
  const Command_result found = x_tool({"xdotool", "search", "--sync", "--all", "--pid",
                                       std::to_string(game_), "--name", "^velmo$"});
  std::istringstream lines(found.out);
  lines >> window_;
  if (!window_.empty()) {
    x_tool({"xdotool", "windowfocus", "--sync", window_});
  }
  return !window_.empty();
}

bool Game_window::start_inside(const std::string& window, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment,
                               const std::string& directory) {
  window_ = window;
  game_ = start_program(arguments, environment, directory);
  if (game_ > 0) {
    x_tool({"xdotool", "windowfocus", "--sync", window_});
  }
  return game_ > 0;
}

Command_result Game_window::x_tool(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"timeout", "30"});
  return run_program(arguments, {"DISPLAY=" + x_.display()});
}

BITMAP* Game_window::capture_until(const std::function<bool(BITMAP*)>& ready,
                                   double seconds) const {
  const auto give_up = after(seconds);
  BITMAP* picture = nullptr;
  while (Clock::now() < give_up) {
    if (picture != nullptr) {
      destroy_bitmap(picture);
    }
    x_tool({"import", "-window", window_, "bmp3:" + shot_});
    picture = load_bmp(shot_.c_str(), nullptr);
    if (picture != nullptr && ready(picture)) {
      break;
    }
  }
  return picture;
}

::testing::AssertionResult Game_window::comes_up(int x, int y, const std::string& text,
                                                 double seconds) const {
  BITMAP* shot =
      capture_until([&](BITMAP* picture) { return shows_here(picture, x, y, text); }, seconds);
  const std::string difference =
      shot != nullptr ? text_difference(shot, origin_x_ + x, origin_y_ + y, text, white())
                      : "no capture";
  if (shot != nullptr) {
    destroy_bitmap(shot);
  }
  if (difference.empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << difference;
}

void Game_window::tap(const std::string& key) const {
  x_tool({"xdotool", "keydown", "--window", window_, key, "sleep", tap_seconds, "keyup", "--window",
          window_, key});
}

::testing::AssertionResult Game_window::tap_until(const std::string& key,
                                                  const std::function<bool(BITMAP*)>& ready) const {
  for (int t = 0; t < tries; ++t) {
    tap(key);
    BITMAP* shot = capture_until(ready, effect_seconds);
    const bool seen = shot != nullptr && ready(shot);
    if (shot != nullptr) {
      destroy_bitmap(shot);
    }
    if (seen) {
      usleep(longest_rest_us);
      return ::testing::AssertionSuccess();
    }
    std::fprintf(stderr, "e2e: nothing came of a tap of %s; pressed again\n", key.c_str());
  }
  return ::testing::AssertionFailure() << "nothing came of " << tries << " taps of " << key;
}

::testing::AssertionResult Game_window::tap_until(const std::string& key, int x, int y,
                                                  const std::string& text) const {
  ::testing::AssertionResult came =
      tap_until(key, [&](BITMAP* picture) { return shows_here(picture, x, y, text); });
  if (!came) {
    came << ": \"" << text << "\" did not come up";
  }
  return came;
}

::testing::AssertionResult Game_window::hold_until(const std::string& key, int x, int y,
                                                   const std::string& text) const {
  x_tool({"xdotool", "keydown", "--window", window_, key});
  ::testing::AssertionResult came = comes_up(x, y, text);
  x_tool({"xdotool", "keyup", "--window", window_, key});
  return came;
}

::testing::AssertionResult Game_window::choose_row(int x, int first_y, int rows, int target) const {
  const auto give_up = after(60);
  while (Clock::now() < give_up) {
    BITMAP* shot = capture_until(
        [&](BITMAP* picture) { return marked_row(picture, x, first_y, rows) >= 0; }, 10);
    const int row = marked_row(shot, x, first_y, rows);
    if (shot != nullptr) {
      destroy_bitmap(shot);
    }
    if (row < 0) {
      return ::testing::AssertionFailure() << "no row is marked";
    }
    if (row == target) {
      return ::testing::AssertionSuccess();
    }
    // The shorter way round; a row passed by is come back to on the next round.
    const int down = (target - row + rows) % rows;
    const ::testing::AssertionResult moved =
        tap_until(down <= rows - down ? "Down" : "Up", [&](BITMAP* picture) {
          const int now = marked_row(picture, x, first_y, rows);
          return now >= 0 && now != row;
        });
    if (!moved) {
      return moved;
    }
  }
  return ::testing::AssertionFailure() << "row " << target << " was not reached";
}

int Game_window::end_with(const std::string& key) {
  x_tool({"xdotool", "keydown", "--window", window_, key});
  const int status = wait_exit();
  // The window is gone: the key is let go where it was held, in the X server.
  x_tool({"xdotool", "keyup", key});
  return status;
}

int Game_window::wait_exit(double seconds) {
  const int status = wait_program_for(game_, seconds);
  game_ = -1;
  return status;
}
