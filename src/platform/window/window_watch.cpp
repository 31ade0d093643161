#include "platform/window/window_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

namespace {

std::atomic<bool> gone{false};
std::atomic<unsigned long> watched{0};
Display* display_of_window = nullptr;
XErrorHandler earlier = nullptr;

// X errors reach here on whichever thread made the request. Those of the watched window, once it
// is gone, are expected; any other goes to the handler that was there before (SDL's).
int on_x_error(Display* display, XErrorEvent* error) {
  const unsigned long window = watched.load();
  const bool about_window = window != 0 && error->resourceid == window &&
                            (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (about_window || (gone.load() && window != 0)) {
    gone = true;
    return 0;
  }
  return earlier != nullptr ? earlier(display, error) : 0;
}

}  // namespace

void watch_window(SDL_Window* window) {
  gone = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  watched = info.info.x11.window;
  display_of_window = info.info.x11.display;
  const XErrorHandler before = XSetErrorHandler(on_x_error);
  if (before != on_x_error) {
    earlier = before;
  }
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void stop_watching_window() {
  if (!gone.load()) {
    watched = 0;
    return;
  }
  // Errors of destroying a window that is gone already stay quiet, whatever handler SDL has put
  // in place meanwhile (it sets its own around some requests).
  const XErrorHandler before = XSetErrorHandler(on_x_error);
  if (before != on_x_error) {
    earlier = before;
  }
}

void window_destroyed() {
  // X tells its errors when it gets round to them: those of the destruction are taken now, while
  // they are still known for what they are.
  if (gone.load() && display_of_window != nullptr) {
    XSync(display_of_window, False);
  }
  watched = 0;
  display_of_window = nullptr;
}

void window_system_event(const SDL_SysWMmsg& message) {
  if (message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
      message.msg.x11.event.xdestroywindow.window == watched.load()) {
    gone = true;
  }
}

bool window_gone() {
  return gone.load();
}
