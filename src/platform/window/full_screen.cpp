#include "platform/window/full_screen.h"

#include <SDL.h>

#include <mutex>

#include "platform/ground/drawing.h"
#include "platform/window/video_lock.h"

namespace {

struct Switching {
  SDL_Window* window = nullptr;
  bool full_screen = false;
  bool by_window_manager = true;
  int window_scale = 1;
  bool asked = false;
  bool pointer_due = false;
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

// The window as a window again: its own scale, centred, wherever full screen left it.
void back_to_window_size(SDL_Window* window) {
  SDL_SetWindowSize(window, picture_width * state.window_scale,
                    picture_height * state.window_scale);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// With the video lock held. Full screen as the window opened in it: by the window manager
// where there is one, else a window without borders covering the desktop.
bool switch_window() {
  SDL_Window* window = state.window;
  const bool to_full_screen = !state.full_screen;
  if (state.by_window_manager) {
    if (SDL_SetWindowFullscreen(window, to_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      return false;
    }
    if (!to_full_screen) {
      back_to_window_size(window);
    }
  } else if (to_full_screen) {
    SDL_Rect desktop{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) != 0) {
      return false;
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, desktop.x, desktop.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
  } else {
    SDL_SetWindowBordered(window, SDL_TRUE);
    back_to_window_size(window);
  }
  state.full_screen = to_full_screen;
  show_pointer_as_due();
  return true;
}

void tell_switch() {
  if (state.switched != nullptr) {
    state.switched(state.full_screen);
  }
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
  if (window != nullptr) {
    show_pointer_as_due();
  }
}

void forget_full_screen() {
  state.window = nullptr;
  state.full_screen = false;
  state.asked = false;
  state.pointer_due = false;
}

void ask_full_screen_switch() {
  state.asked = !state.asked;
}

void window_size_changed() {
  state.pointer_due = true;
}

void make_asked_switch() {
  if (state.window == nullptr || (!state.asked && !state.pointer_due)) {
    return;
  }
  std::unique_lock<std::mutex> lock(video_lock(), std::try_to_lock);
  if (!lock.owns_lock()) {
    return;
  }
  const bool switched = state.asked && switch_window();
  state.asked = false;
  if (state.pointer_due) {
    state.pointer_due = false;
    show_pointer_as_due();
  }
  lock.unlock();
  if (switched) {
    tell_switch();
  }
}

bool switch_full_screen() {
  if (state.window == nullptr) {
    return false;
  }
  bool switched = false;
  {
    std::lock_guard<std::mutex> lock(video_lock());
    switched = switch_window();
  }
  if (switched) {
    tell_switch();
  }
  return switched;
}

bool full_screen_now() {
  return state.window != nullptr && state.full_screen;
}

void on_full_screen_switch(void (*switched)(bool full_screen)) {
  state.switched = switched;
}
