// velmo-measure-window: what the game costs in a real window, measured from outside.
//   velmo-measure-window speed IN OUT SPEED   writes the replay IN flown at game speed SPEED
//   velmo-measure-window first-frame GAME...  starts GAME (in this folder, on $DISPLAY) and prints
//                                             the milliseconds until its window shows the menu
//   velmo-measure-window present 1|2|3|full pixels|renderer
//                                             opens a window as the game does (on $DISPLAY) and
//                                             prints what one present of a changed picture costs
//                                             there, through the game's own enlarging into the
//                                             window's pixels or through SDL's renderer
// scripts/measure_window.sh runs both, and the game itself, for the figures of docs/performance.md.

#include <SDL.h>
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
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ground/drawing.h"
#include "platform/window/present_path.h"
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

// The window of `mode` as the game opens it on a desktop without a window manager: a scale's
// window, or a borderless one covering the desktop.
SDL_Window* open_window(const char* mode) {
  if (std::strcmp(mode, "full") == 0) {
    SDL_Rect desktop{};
    SDL_GetDisplayBounds(0, &desktop);
    return SDL_CreateWindow("velmo", desktop.x, desktop.y, desktop.w, desktop.h,
                            SDL_WINDOW_BORDERLESS);
  }
  const int scale = std::max(1, std::atoi(mode));
  return SDL_CreateWindow("velmo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          picture_width * scale, picture_height * scale, 0);
}

int present_cost(const char* mode, const char* method) {
  // As the game opens its display: the window's own pixels without OpenGL behind them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = open_window(mode);
  std::mutex video;
  std::unique_ptr<Present_path> path = window == nullptr ? nullptr
                                       : std::strcmp(method, "renderer") == 0
                                           ? renderer_path(window, false, true, video)
                                           : window_pixels_path(window, video);
  if (path == nullptr) {
    std::fprintf(stderr, "no window or renderer: %s\n", SDL_GetError());
    return 1;
  }
  path->prepare(video);
  // Two pictures that differ everywhere, shown in turn: every row changes every time, as in a
  // mission, where the ground moves down a row each frame.
  std::vector<uint32_t> pictures[2];
  for (int p = 0; p < 2; ++p) {
    pictures[p].resize(static_cast<size_t>(picture_width) * picture_height);
    for (size_t i = 0; i < pictures[p].size(); ++i) {
      pictures[p][i] = static_cast<uint32_t>(i * 2654435761u) ^ (p != 0 ? 0xffffffu : 0u);
    }
  }
  std::vector<double> costs;
  for (int n = 0; n < 200; ++n) {
    Picture_to_show picture;
    picture.pixels = pictures[n % 2].data();
    picture.whole = false;
    picture.first_row = 0;
    picture.rows = picture_height;
    const auto start = std::chrono::steady_clock::now();
    path->present(picture, video);
    costs.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(costs.begin(), costs.end());
  std::printf("%s (%s): median %.0f us, 90th percentile %.0f us\n", path->name().c_str(), mode,
              costs[costs.size() / 2], costs[costs.size() * 9 / 10]);
  path.reset();
  SDL_DestroyWindow(window);
  SDL_Quit();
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
  if (argc == 4 && std::strcmp(argv[1], "present") == 0) {
    return present_cost(argv[2], argv[3]);
  }
  std::fprintf(stderr,
               "usage: velmo-measure-window speed IN OUT SPEED\n"
               "       velmo-measure-window first-frame GAME [ARGUMENTS]\n"
               "       velmo-measure-window present 1|2|3|full pixels|renderer\n");
  return 2;
}
