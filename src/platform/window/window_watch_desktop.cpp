#include "platform/window/window_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<bool> gone{false};
std::atomic<bool> lost{false};
std::atomic<unsigned long> watched{0};
// Read by Xlib's handlers, on whichever thread found the error.
std::atomic<Display*> display_of_window{nullptr};
XErrorHandler earlier = nullptr;
XIOErrorHandler earlier_io = nullptr;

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

// A broken connection, to the X server of any of the program's connections. The window's goes
// on to on_lost_display, which lets the game live on; any other (SDL keeps a second one, for
// itself) ends the program as it did.
int on_x_io_error(Display* display) {
  if (display != nullptr && display == display_of_window.load()) {
    return 0;
  }
  return earlier_io != nullptr ? earlier_io(display) : 0;
}

void on_lost_display(Display* display, void*) {
  const bool first = !lost.exchange(true);
  gone = true;
  if (first) {
    std::fprintf(stderr,
                 "velmo: the display %s has gone away; the game ends as when its window is "
                 "closed\n",
                 DisplayString(display));
  }
  // Xlib leaves the display locked for this thread, for a program that ends here: any other
  // thread would wait for it for ever.
  XUnlockDisplay(display);
}

}  // namespace

void watch_window(SDL_Window* window) {
  gone = false;
  lost = false;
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
  const XIOErrorHandler before_io = XSetIOErrorHandler(on_x_io_error);
  if (before_io != on_x_io_error) {
    earlier_io = before_io;
  }
  XSetIOErrorExitHandler(info.info.x11.display, on_lost_display, nullptr);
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
  Display* const display = display_of_window.load();
  if (gone.load() && display != nullptr) {
    XSync(display, False);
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

bool display_lost() {
  return lost.load();
}
