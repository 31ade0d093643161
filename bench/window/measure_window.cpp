// velmo-measure-window: what the game costs in a real window, measured from outside.
//   velmo-measure-window speed IN OUT SPEED   writes the replay IN flown at game speed SPEED
//   velmo-measure-window first-frame GAME...  starts GAME (in this folder, on $DISPLAY) and prints
//                                             the milliseconds until its window shows the menu
// scripts/measure_window.sh runs both, and the game itself, for the README's figures.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "replay/replay_file.h"

extern char** environ;

namespace {

int rewrite_speed(const char* in, const char* out, int speed) {
  Replay replay;
  std::string why;
  if (!read_replay_file(in, replay, why)) {
    std::fprintf(stderr, "cannot read %s: %s\n", in, why.c_str());
    return 1;
  }
  replay.game_speed = speed;
  const std::string bytes = encode_replay(replay);
  FILE* file = std::fopen(out, "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", out);
    return 1;
  }
  return std::fclose(file) == 0 ? 0 : 1;
}

// The game's window: the one named "velmo" among the root's children.
Window find_window(Display* display) {
  Window root_back = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root_back, &parent, &children, &count) !=
      0) {
    for (unsigned int c = 0; c < count && found == 0; ++c) {
      char* name = nullptr;
      if (XFetchName(display, children[c], &name) != 0 && name != nullptr) {
        found = std::strcmp(name, "velmo") == 0 ? children[c] : 0;
        XFree(name);
      }
    }
    XFree(children);
  }
  return found;
}

// Whether the window shows the menu's sky at the picture's (600, 20), wherever the picture is.
bool shows_menu(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  const int scale = std::max(1, std::min(attributes.width / 640, attributes.height / 480));
  const int x = (attributes.width - 640 * scale) / 2 + 600 * scale;
  const int y = (attributes.height - 480 * scale) / 2 + 20 * scale;
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return false;
  }
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return (pixel & 0xffffff) != 0;
}

int first_frame(char** game) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X server\n");
    return 1;
  }
  // Errors of windows that go away under our feet are not ours to stop for.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, game[0], nullptr, nullptr, game, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", game[0]);
    return 1;
  }
  const auto give_up = start + std::chrono::seconds(10);
  Window window = 0;
  bool shown = false;
  while (!shown && std::chrono::steady_clock::now() < give_up) {
    window = window != 0 ? window : find_window(display);
    shown = window != 0 && shows_menu(display, window);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(display);
  if (!shown) {
    std::fprintf(stderr, "the menu never came\n");
    return 1;
  }
  std::printf("%.1f\n", ms);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "speed") == 0) {
    return rewrite_speed(argv[2], argv[3], std::atoi(argv[4]));
  }
  if (argc >= 3 && std::strcmp(argv[1], "first-frame") == 0) {
    return first_frame(argv + 2);
  }
  std::fprintf(stderr,
               "usage: velmo-measure-window speed IN OUT SPEED\n"
               "       velmo-measure-window first-frame GAME [ARGUMENTS]\n");
  return 2;
}
