#include "platform/window/full_screen.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "platform/ground/drawing.h"
#include "platform/window/video_lock.h"
#include "platform/window/window_watch.h"
#include "platform/window/x11_window.h"

namespace {

struct Switching {
  SDL_Window* window = nullptr;
  bool full_screen = false;
  bool by_window_manager = true;
  int window_scale = 1;
  bool asked = false;
  bool pointer_due = false;
  bool untold = false;
  void (*switched)(bool full_screen) = nullptr;
};

Switching state;

// Whether the window covers the whole of its display: a window manager's own full screen does
// that to the window without the game asking.
bool covers_display(SDL_Window* window) {
  SDL_Rect bounds{};
  const int index = SDL_GetWindowDisplayIndex(window);
  if (index < 0 || SDL_GetDisplayBounds(index, &bounds) != 0) {
    return false;
  }
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return width >= bounds.w && height >= bounds.h;
}

// Nothing points at anything in the game: a pointer over a full screen only hides the picture.
void show_pointer_as_due() {
  const bool hide = state.full_screen || covers_display(state.window);
  SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}

// Where the window goes as a window again without a window manager: its own scale, centred.
SDL_Rect window_place(SDL_Window* window) {
  SDL_Rect desktop{};
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &desktop);
  const int width = picture_width * state.window_scale;
  const int height = picture_height * state.window_scale;
  return {desktop.x + (desktop.w - width) / 2, desktop.y + (desktop.h - height) / 2, width, height};
}

// With the video lock held. Full screen as the window opens in it: by the window manager where
// there is one (which gives the window its own size back when it leaves), else the window
// moved and sized to cover the desktop. On X11 the requests go to the X server directly, as SDL
// would wait for each (see x11_window.h); elsewhere SDL's calls do it.
bool switch_window() {
  SDL_Window* window = state.window;
  const bool to_full_screen = !state.full_screen;
  const bool sdl_full_screen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (state.by_window_manager) {
    if (sdl_full_screen || !x11_ask_full_screen(window, to_full_screen)) {
      if (SDL_SetWindowFullscreen(window, to_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
          0) {
        return false;
      }
      if (!to_full_screen) {
        // SDL gives back the size the window was opened at, which in full screen was not its own.
        SDL_SetWindowSize(window, picture_width * state.window_scale,
                          picture_height * state.window_scale);
      }
    }
  } else {
    SDL_Rect place{};
    if (!to_full_screen) {
      place = window_place(window);
    } else if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &place) != 0) {
      return false;
    }
    if (!x11_place_window(window, place.x, place.y, place.w, place.h)) {
      SDL_SetWindowPosition(window, place.x, place.y);
      SDL_SetWindowSize(window, place.w, place.h);
    }
  }
  state.full_screen = to_full_screen;
  state.untold = true;
  show_pointer_as_due();
  return true;
}

}  // namespace

void manage_full_screen(SDL_Window* window, bool full_screen, bool by_window_manager,
                        int window_scale) {
  state.window = window;
  state.full_screen = full_screen;
  state.by_window_manager = by_window_manager;
  state.window_scale = window_scale;
  state.asked = false;
  state.pointer_due = false;
  state.untold = false;
  if (window != nullptr) {
    show_pointer_as_due();
  }
}

void forget_full_screen() {
  state.window = nullptr;
  state.full_screen = false;
  state.asked = false;
  state.pointer_due = false;
  // What was not told by now (deinit tells it) belongs to a window that is gone.
  state.untold = false;
}

void ask_full_screen_switch() {
  state.asked = !state.asked;
}

void window_size_changed() {
  state.pointer_due = true;
}

bool make_asked_switch() {
  if (state.window == nullptr || (!state.asked && !state.pointer_due) || display_lost()) {
    return false;
  }
  std::unique_lock<std::mutex> lock(video_lock(), std::try_to_lock);
  if (!lock.owns_lock()) {
    return false;
  }
  bool switched = false;
  if (state.asked) {
    switched = switch_window();
  }
  state.asked = false;
  if (state.pointer_due) {
    state.pointer_due = false;
    show_pointer_as_due();
  }
  return switched;
}

bool switch_full_screen() {
  if (state.window == nullptr || display_lost()) {
    return false;
  }
  std::lock_guard<std::mutex> lock(video_lock());
  return switch_window();
}

void full_screen_changed_outside(bool full_screen) {
  if (state.window == nullptr || state.full_screen == full_screen) {
    return;
  }
  state.full_screen = full_screen;
  state.untold = true;
  state.pointer_due = true;
}

void tell_full_screen_switch() {
  if (state.untold && state.switched != nullptr) {
    state.untold = false;
    state.switched(state.full_screen);
  }
}

bool full_screen_now() {
  return state.window != nullptr && state.full_screen;
}

void on_full_screen_switch(void (*switched)(bool full_screen)) {
  state.switched = switched;
}
