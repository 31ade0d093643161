#include "platform/window/display.h"

#include <SDL.h>
#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ground/sleep.h"
#include "platform/window/desktop_probe.h"
#include "platform/window/events.h"
#include "platform/window/full_screen.h"
#include "platform/window/presenter.h"
#include "platform/window/typed_keys.h"
#include "platform/window/video_lock.h"
#include "platform/window/window_watch.h"
#include "platform/window/x11_window.h"

namespace {

constexpr int64_t us_per_s = 1000000;
constexpr size_t row_bytes = picture_width * 4;

struct Window {
  SDL_Window* window = nullptr;
  int scale = 1;
  int64_t refresh_us = us_per_s / 60;
  int64_t next_offer_us = 0;
  bool offered_any = false;
  // The picture as last handed to the presenter, to tell what changed.
  std::vector<uint32_t> offered;
};

Window shown;

// The largest whole factor by which the picture fits into width x height (at least 1).
int largest_fit(int width, int height) {
  return std::max(1, std::min(width / picture_width, height / picture_height));
}

int refresh_rate_hz() {
  SDL_DisplayMode mode{};
  const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0;
  // A display that does not say (Xvfb, some virtual machines) is taken for the usual 60 Hz.
  return known ? std::clamp(mode.refresh_rate, 24, 500) : 60;
}

// The window's scale: the one asked for, or the largest the desktop has room for.
int window_scale(int asked) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return std::max(1, asked);
  }
  return std::max(1, std::min(asked, largest_fit(usable.w, usable.h)));
}

void apply_icon(SDL_Window* window, const uint8_t* rgba, int size) {
  if (rgba == nullptr || size <= 0) {
    return;
  }
  // Red, green, blue and coverage in that order of bytes, whatever the machine's byte order.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), size, size, 32,
                                                         size * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
}

bool shows_anything(const char* driver) {
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

// Whether the player asked SDL for Wayland first, the only way SDL 2 takes it over X11.
bool wayland_asked() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return named != nullptr && std::strncmp(named, "wayland", 7) == 0;
}

bool video_driver_named() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return named != nullptr && named[0] != '\0';
}

// Resizable, so that a window manager can make it full screen (or larger) of its own: a window of
// a fixed size keeps its size there, in a corner of the screen. The picture then goes as large as
// the window has room for, by whole pixels.
constexpr Uint32 resizable = SDL_WINDOW_RESIZABLE;

SDL_Window* open_window(bool opengl, int scale) {
  return SDL_CreateWindow("velmo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          picture_width * scale, picture_height * scale,
                          resizable | (opengl ? SDL_WINDOW_OPENGL : 0));
}

// Full screen on the desktop at its own resolution. Where no window manager makes windows full
// screen (a bare X server, a kiosk), a window without borders covering the whole desktop is.
// On X11 the window of the window's own scale is shown marked for full screen: SDL's full
// screen there would wait for the window manager now and at every switch (see x11_window.h),
// and the window manager gives the window its size back when the player leaves full screen.
SDL_Window* open_full_screen(bool opengl, bool by_window_manager, int scale) {
  const Uint32 flags = resizable | (opengl ? SDL_WINDOW_OPENGL : 0);
  if (by_window_manager && x11_video()) {
    SDL_Window* window =
        SDL_CreateWindow("velmo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         picture_width * scale, picture_height * scale, SDL_WINDOW_HIDDEN | flags);
    if (window != nullptr) {
      x11_mark_full_screen(window);
      SDL_ShowWindow(window);
    }
    return window;
  }
  SDL_Rect desktop{};
  if (by_window_manager || SDL_GetDisplayBounds(0, &desktop) != 0) {
    return SDL_CreateWindow("velmo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture_width,
                            picture_height, SDL_WINDOW_FULLSCREEN_DESKTOP | flags);
  }
  return SDL_CreateWindow("velmo", desktop.x, desktop.y, desktop.w, desktop.h,
                          SDL_WINDOW_BORDERLESS | flags);
}

}  // namespace

bool open_display(const Display_options& options, std::string& why) {
  // SDL would otherwise show a window's own pixels through OpenGL, which without a GPU is the
  // slowest way of all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The game reads keys, never composed text, so X's input method is given no table of compose
  // sequences to read: reading the locale's took a sixth of the start-up to the first frame.
  // Wayland's keyboard library cannot read that empty table and says so as an error; there it
  // reads the locale's.
  const char* x_display = std::getenv("DISPLAY");
  if (x_display != nullptr && x_display[0] != '\0' && !wayland_asked()) {
    setenv("XCOMPOSEFILE", "/dev/null", 1);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no display could be opened (") + SDL_GetError() + ")";
    return false;
  }
  // Without a desktop SDL falls back on a driver that shows nothing; only a player (or a test)
  // who names it gets it.
  if (!shows_anything(SDL_GetCurrentVideoDriver()) && !video_driver_named()) {
    why = "no display could be opened";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The game reads keys, never text: no input method may take them.
  SDL_StopTextInput();
  forget_window_events();
  start_keyboard();
  const char* asked_renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool any_renderer = asked_renderer != nullptr && asked_renderer[0] != '\0';
  const Desktop_facts desktop = probe_desktop();
  bool try_renderer = any_renderer || desktop.may_have_gpu;

  shown.scale = window_scale(options.scale);
  const int scale_of_window = shown.scale;
  // Full screen at the desktop's resolution, else a window; each with OpenGL for the renderer
  // where it may run on a GPU, else without (a video driver without OpenGL refuses the window).
  // A desktop that refuses full screen still gets a window, so the options stay reachable to
  // switch back.
  struct Attempt {
    bool full_screen;
    bool opengl;
  };
  const Attempt attempts[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  bool opened_full_screen = false;
  for (const Attempt& attempt : attempts) {
    if ((attempt.full_screen && !options.full_screen) || (attempt.opengl && !try_renderer)) {
      continue;
    }
    shown.window =
        attempt.full_screen
            ? open_full_screen(attempt.opengl, desktop.window_manager_full_screen, shown.scale)
            : open_window(attempt.opengl, shown.scale);
    if (shown.window != nullptr) {
      opened_full_screen = attempt.full_screen;
      try_renderer = any_renderer || attempt.opengl;
      break;
    }
  }
  if (shown.window == nullptr) {
    why = std::string("the window could not be opened (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (options.full_screen) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(shown.window, &w, &h);
    shown.scale = largest_fit(w, h);
  }
  // Never smaller than the picture, which would cut it.
  SDL_SetWindowMinimumSize(shown.window, picture_width, picture_height);
  apply_icon(shown.window, options.icon_rgba, options.icon_size);
  // A pointer over the picture in full screen is only in the way: the game takes no clicks.
  SDL_ShowCursor(options.full_screen ? SDL_DISABLE : SDL_ENABLE);
  watch_window(shown.window);
  manage_full_screen(shown.window, opened_full_screen, desktop.window_manager_full_screen,
                     scale_of_window);
  const int hz = refresh_rate_hz();
  shown.refresh_us = us_per_s / hz;
  shown.offered_any = false;
  shown.next_offer_us = 0;
  Presenter_options presenter;
  presenter.window = shown.window;
  presenter.vsync = options.vsync;
  presenter.try_renderer = try_renderer;
  presenter.any_renderer = any_renderer;
  presenter.refresh_hz = hz;
  start_presenter(presenter);
  // Made once the presenting thread is on its way to the window: new memory is slow to touch.
  shown.offered.assign(static_cast<size_t>(picture_width) * picture_height, 0);
  return true;
}

bool display_open() {
  return shown.window != nullptr;
}

bool display_on_desktop() {
  return shown.window != nullptr && shows_anything(SDL_GetCurrentVideoDriver());
}

bool picture_handed() {
  return shown.window != nullptr && shown.offered_any;
}

int display_scale() {
  if (shown.window == nullptr) {
    return 1;
  }
  // The window's size now: the player may have switched it, or the desktop resized it.
  std::lock_guard<std::mutex> lock(video_lock());
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(shown.window, &width, &height);
  return largest_fit(width, height);
}

std::string display_path() {
  return shown.window != nullptr ? presenter_path() : "";
}

void offer_picture(int rest_ms) {
  if (shown.window == nullptr || screen == nullptr) {
    return;
  }
  const int64_t now = monotonic_us();
  if (now < shown.next_offer_us && rest_ms * 1000LL < shown.refresh_us) {
    return;
  }
  int first = -1;
  int last = -1;
  for (int y = 0; y < picture_height; ++y) {
    uint32_t* copy = &shown.offered[static_cast<size_t>(y) * picture_width];
    if (!shown.offered_any || std::memcmp(copy, screen->line[y], row_bytes) != 0) {
      std::memcpy(copy, screen->line[y], row_bytes);
      first = first < 0 ? y : first;
      last = y;
    }
  }
  // Looked at once per refresh at most, changed or not: an idle screen costs one comparison a
  // refresh.
  shown.next_offer_us = now + shown.refresh_us;
  if (first < 0) {
    return;
  }
  shown.offered_any = true;
  hand_picture(shown.offered.data(), first, last - first + 1);
}

void close_display() {
  if (shown.window == nullptr) {
    return;
  }
  stop_presenter();
  forget_full_screen();
  // A lost display is asked nothing more: the window, and SDL's video, go with the program.
  if (display_lost()) {
    shown.window = nullptr;
    return;
  }
  stop_watching_window();
  {
    std::lock_guard<std::mutex> lock(video_lock());
    SDL_DestroyWindow(shown.window);
    window_destroyed();
  }
  shown.window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void end_sdl() {
  if (display_lost()) {
    SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~SDL_INIT_VIDEO);
    return;
  }
  SDL_Quit();
}

void present_now() {
  if (shown.window == nullptr) {
    return;
  }
  shown.next_offer_us = 0;
  offer_picture(0);
  wait_until_presented();
}

bool read_window(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (shown.window == nullptr) {
    return false;
  }
  std::lock_guard<std::mutex> lock(video_lock());
  SDL_Surface* surface = SDL_GetWindowSurface(shown.window);
  if (surface == nullptr) {
    return false;
  }
  width = surface->w;
  height = surface->h;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  return SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                           SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) == 0;
}
