// velmo-measure-switch: what switching between the window and full screen costs, measured in a
// real X server ($DISPLAY), in the folder that holds data/.
//   velmo-measure-switch menu SWITCHES GAME...
//       starts GAME in its window, waits for the menu, then presses ALT+ENTER and F11 in turn
//       (as X events sent to the window) and prints, for each way, the milliseconds from the
//       press until the X server shows the whole new frame: the picture enlarged and centred on
//       black in full screen, the picture alone in the window.
//   velmo-measure-switch flight SWITCHES
//       flies THE BASE at game speed 10 in a window opened as the game opens it, the test pilot
//       at the keys, with ALT+ENTER and F11 pressed in turn every 300 ticks; prints the same
//       latencies, then each tick's work and how far its period went past its delay plus its
//       work, for the ticks around a switch and for all the others, and what keeping the choice
//       in data/settings.kro takes (which the game does once the flight is over).
// scripts/measure_switch.sh runs both, for the figures of docs/performance.md.

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <allegro.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "base/settings.h"
#include "missions/level_1.h"
#include "platform/ground/drawing.h"
#include "platform/ground/sleep.h"
#include "platform/seam.h"
#include "platform/window/display.h"
#include "platform/window/full_screen.h"
#include "support/autopilot.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window named "velmo" at or under `parent`: a window manager puts the game's window in a
// frame of its own.
Window find_named(Display* display, Window parent, int depth) {
  char* name = nullptr;
  if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
    const bool found = std::strcmp(name, "velmo") == 0;
    XFree(name);
    if (found) {
      return parent;
    }
  }
  Window root_back = 0;
  Window grandparent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (depth > 0 && XQueryTree(display, parent, &root_back, &grandparent, &children, &count) != 0) {
    for (unsigned int c = 0; c < count && found == 0; ++c) {
      found = find_named(display, children[c], depth - 1);
    }
    XFree(children);
  }
  return found;
}

// The game's window.
Window find_window(Display* display) {
  return find_named(display, DefaultRootWindow(display), 3);
}

bool black(unsigned long pixel) {
  return (pixel & 0xffffff) == 0;
}

// Places of the picture looked at: a grid over the sky of the menu and the ground of a flight.
constexpr int sample_xs[] = {40, 200, 440, 600};
constexpr int sample_ys[] = {20, 100, 200, 300};

// The colour of a square of `scale` x `scale` pixels at (x, y) of the window, or -1 when its
// pixels differ (a picture not enlarged by whole pixels there, or half drawn).
long square_colour(Display* display, Window window, int x, int y, int scale) {
  XImage* image = XGetImage(display, window, x, y, scale, scale, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return -1;
  }
  const unsigned long first = XGetPixel(image, 0, 0) & 0xffffff;
  bool sharp = true;
  for (int sy = 0; sy < scale; ++sy) {
    for (int sx = 0; sx < scale; ++sx) {
      sharp = sharp && (XGetPixel(image, sx, sy) & 0xffffff) == first;
    }
  }
  XDestroyImage(image);
  return sharp ? static_cast<long>(first) : -1;
}

// Whether a block of the window is all black.
bool black_block(Display* display, Window window, int x, int y, int size) {
  XImage* image = XGetImage(display, window, x, y, size, size, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return false;
  }
  bool all = true;
  for (int by = 0; by < size && all; ++by) {
    for (int bx = 0; bx < size && all; ++bx) {
      all = black(XGetPixel(image, bx, by));
    }
  }
  XDestroyImage(image);
  return all;
}

// Whether the window shows a whole frame of full screen or of a window, looked at in a few
// small places so that looking costs the X server little: in full screen the desktop covered,
// its corners black around the picture; either way the picture enlarged by whole pixels where
// it belongs, its places of the colours in `reference` (when given) or most of them lit.
bool shows_frame(Display* display, Window window, bool full_screen,
                 const std::vector<long>* reference = nullptr) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  const int width = attributes.width;
  const int height = attributes.height;
  const int desktop_width = DisplayWidth(display, DefaultScreen(display));
  const int desktop_height = DisplayHeight(display, DefaultScreen(display));
  if (full_screen != (width >= desktop_width && height >= desktop_height)) {
    return false;
  }
  const int scale = std::max(1, std::min(width / 640, height / 480));
  const int left = (width - 640 * scale) / 2;
  const int top = (height - 480 * scale) / 2;
  if (full_screen) {
    const int block = std::min({32, std::max(1, left), std::max(1, top)});
    for (const int x : {0, width - block}) {
      for (const int y : {0, height - block}) {
        if ((left > 0 || top > 0) && !black_block(display, window, x, y, block)) {
          return false;
        }
      }
    }
  }
  int lit = 0;
  size_t n = 0;
  for (const int y : sample_ys) {
    for (const int x : sample_xs) {
      const long colour = square_colour(display, window, left + x * scale, top + y * scale, scale);
      if (colour < 0 || (reference != nullptr && colour != (*reference)[n])) {
        return false;
      }
      lit += black(static_cast<unsigned long>(colour)) ? 0 : 1;
      ++n;
    }
  }
  return reference != nullptr || lit * 4 >= static_cast<int>(n) * 3;
}

// The colours of the places looked at, in a window of the picture's own size.
std::vector<long> colours_in_window(Display* display, Window window) {
  std::vector<long> colours;
  for (const int y : sample_ys) {
    for (const int x : sample_xs) {
      colours.push_back(square_colour(display, window, x, y, 1));
    }
  }
  return colours;
}

// Presses ALT+ENTER (`alt_enter`) or F11 in `window`, as the desktop sends a player's keys.
void press_switch(Display* display, Window window, bool alt_enter) {
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  const KeyCode key = XKeysymToKeycode(display, alt_enter ? XK_Return : XK_F11);
  const unsigned int state = alt_enter ? Mod1Mask : 0;
  auto send = [&](int type, KeyCode code, unsigned int with) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = code;
    event.xkey.state = with;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  };
  if (alt_enter) {
    send(KeyPress, alt, 0);
  }
  send(KeyPress, key, state);
  send(KeyRelease, key, state);
  if (alt_enter) {
    send(KeyRelease, alt, state);
  }
  XFlush(display);
}

// Presses a switch key and waits until the new frame is shown; returns the milliseconds, or -1
// when it did not come within 5 seconds.
double time_switch(Display* display, Window window, bool alt_enter, bool to_full_screen,
                   const std::vector<long>* reference) {
  const auto start = Clock::now();
  press_switch(display, window, alt_enter);
  while (ms_since(start) < 5000) {
    if (shows_frame(display, window, to_full_screen, reference)) {
      return ms_since(start);
    }
  }
  return -1;
}

struct Latencies {
  std::vector<double> to_full_screen;
  std::vector<double> to_window;
};

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double largest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

std::string listed(const std::vector<double>& values) {
  std::string list;
  for (double value : values) {
    list += (list.empty() ? "" : " ") + std::to_string(static_cast<int>(value + 0.5));
  }
  return list;
}

void print_latencies(const Latencies& latencies) {
  std::printf(
      "ALT+ENTER or F11 to the first whole frame: to full screen median %.0f ms, at most "
      "%.0f ms (%zu); to the window median %.0f ms, at most %.0f ms (%zu)\n",
      median(latencies.to_full_screen), largest(latencies.to_full_screen),
      latencies.to_full_screen.size(), median(latencies.to_window), largest(latencies.to_window),
      latencies.to_window.size());
  std::printf("  to full screen: %s\n  to the window: %s\n",
              listed(latencies.to_full_screen).c_str(), listed(latencies.to_window).c_str());
}

// One switch timed, into `latencies`; false when the frame never came.
bool measure_one(Display* display, Window window, int n, Latencies& latencies,
                 const std::vector<long>* reference = nullptr) {
  const bool to_full_screen = n % 2 == 0;
  const double ms = time_switch(display, window, n % 4 < 2, to_full_screen, reference);
  if (ms < 0) {
    std::fprintf(stderr, "switch %d: the %s never came\n", n,
                 to_full_screen ? "full screen" : "window");
    return false;
  }
  (to_full_screen ? latencies.to_full_screen : latencies.to_window).push_back(ms);
  return true;
}

int measure_menu(int switches, char** game) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X server\n");
    return 1;
  }
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  pid_t pid = -1;
  if (posix_spawn(&pid, game[0], nullptr, nullptr, game, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", game[0]);
    return 1;
  }
  const auto start = Clock::now();
  Window window = 0;
  while (ms_since(start) < 10000 && (window == 0 || !shows_frame(display, window, false))) {
    window = window != 0 ? window : find_window(display);
  }
  int status = 0;
  if (window != 0) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // The profile choice, whose picture stays as it is.
    usleep(500000);
    const std::vector<long> reference = colours_in_window(display, window);
    Latencies latencies;
    bool all = true;
    for (int n = 0; n < switches && all; ++n) {
      all = measure_one(display, window, n, latencies, &reference);
      // A screen rests 200 ms after a key; a player does not switch faster than that.
      usleep(300000);
    }
    print_latencies(latencies);
    status = all ? 0 : 1;
  } else {
    std::fprintf(stderr, "the window never came\n");
    status = 1;
  }
  kill(pid, SIGTERM);
  int game_status = 0;
  waitpid(pid, &game_status, 0);
  XCloseDisplay(display);
  return status;
}

// What keeping the choice took, each time.
std::vector<double> saves_us;

void keep_and_time(bool full_screen) {
  const int64_t start = monotonic_us();
  write_screen_mode(settings_file, full_screen ? screen_mode_full_screen : screen_mode_window);
  saves_us.push_back(static_cast<double>(monotonic_us() - start));
}

struct Tick {
  double work_us;
  double past_us;  // the period past delay + work
};

void print_ticks(const char* what, std::vector<Tick> ticks) {
  std::vector<double> work;
  std::vector<double> past;
  for (const Tick& tick : ticks) {
    work.push_back(tick.work_us);
    past.push_back(tick.past_us);
  }
  std::printf(
      "  %s (%zu): work median %.0f us, at most %.0f us; past delay + work median %.0f "
      "us, at most %.0f us\n",
      what, ticks.size(), median(work), largest(work), median(past), largest(past));
}

int measure_flight(int switches) {
  if (!start_drawing()) {
    std::fprintf(stderr, "the drawing library did not start\n");
    return 1;
  }
  sleep_precisely();
  Display_options options;
  std::string why;
  if (!open_display(options, why)) {
    std::fprintf(stderr, "no window: %s\n", why.c_str());
    return 1;
  }
  on_full_screen_switch(keep_and_time);
  reset_game_state();
  restart_random();
  delay = delay_for_game_speed(fastest_game_speed);
  auto mission = std::make_unique<Level_1>();
  if (!mission->ready()) {
    return 1;
  }
  Autopilot pilot;

  // The presses come from a thread of their own, with an X connection of its own, as from the
  // desktop; it times each switch as the previous tools do.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return 1;
  }
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Window window = 0;
  for (int tries = 0; tries < 1000 && window == 0; ++tries) {
    window = find_window(display);
  }
  if (window != 0) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }
  std::atomic<int> due{-1};
  std::atomic<bool> done{false};
  Latencies latencies;
  std::thread presser([&] {
    int next = 0;
    while (!done.load()) {
      if (due.load() >= next) {
        measure_one(display, window, next, latencies);
        ++next;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });

  constexpr int every = 300;
  const int ticks = every * (switches + 1);
  std::vector<Tick> measured(static_cast<size_t>(ticks));
  std::vector<int> switch_ticks;
  int64_t tick_start = monotonic_us();
  for (int t = 0; t < ticks; ++t) {
    if (t % every == every / 2 && t / every < switches) {
      due = t / every;
    }
    pilot.steer(mission->flight().battle);
    seam_poll_tick();
    const int64_t polled = monotonic_us();
    const bool was_full_screen = full_screen_now();
    seam_rest(delay);
    const int64_t rested = monotonic_us();
    mission->draw_frame();
    battle_tick(mission->flight().battle);
    const int64_t next_start = monotonic_us();
    const double work = static_cast<double>((polled - tick_start) + (next_start - rested));
    const double period = static_cast<double>(next_start - tick_start);
    measured[static_cast<size_t>(t)] = {work, period - work - delay * 1000.0};
    if (full_screen_now() != was_full_screen) {
      switch_ticks.push_back(t);
    }
    tick_start = next_start;
  }
  done = true;
  presser.join();
  Autopilot::let_go();

  // The ticks of a switch and the five on either side, and every other tick of the flight.
  std::vector<Tick> around;
  std::vector<Tick> others;
  for (int t = 0; t < ticks; ++t) {
    bool near = false;
    for (int s : switch_ticks) {
      near = near || std::abs(t - s) <= 5;
    }
    (near ? around : others).push_back(measured[static_cast<size_t>(t)]);
  }
  print_latencies(latencies);
  std::printf("a flight of THE BASE at game speed 10 (delay %d ms), %zu switches:\n", delay,
              switch_ticks.size());
  print_ticks("ticks around a switch", around);
  print_ticks("every other tick", others);
  std::vector<double> switched_ticks_past;
  for (int s : switch_ticks) {
    switched_ticks_past.push_back(measured[static_cast<size_t>(s)].past_us);
  }
  std::printf("  the ticks whose rest switched, past delay + work: %s us\n",
              listed(switched_ticks_past).c_str());
  // Kept once the flight is over, as the next screen keeps it; then a few more saves, for
  // what one costs on this disk.
  tell_full_screen_switch();
  for (int n = 0; n < 20; ++n) {
    keep_and_time(n % 2 == 0);
  }
  std::printf(
      "  keeping the choice, once the flight is over (%zu saves): median %.0f us, at most "
      "%.0f us\n",
      saves_us.size(), median(saves_us), largest(saves_us));
  XCloseDisplay(display);
  on_full_screen_switch(nullptr);
  mission.reset();
  close_display();
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "menu") == 0) {
    return measure_menu(std::max(2, std::atoi(argv[2])), argv + 3);
  }
  if (argc == 3 && std::strcmp(argv[1], "flight") == 0) {
    return measure_flight(std::max(2, std::atoi(argv[2])));
  }
  std::fprintf(stderr,
               "usage: velmo-measure-switch menu SWITCHES GAME [ARGUMENTS]\n"
               "       velmo-measure-switch flight SWITCHES\n");
  return 2;
}
