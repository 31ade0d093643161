/*
 * Asks X11 for full screen or a new place over the connection SDL already holds, so nothing here
 * opens or closes a display. The calls that take a window first go through x11_of, and a null
 * display there makes them return false before anything is sent. Xlib only queues requests, so
 * each ends with a flush; true means the request went out, not that the window has changed.
 */
#include "platform/window/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

struct X11_window {
  Display* display = nullptr;
  Window window = 0;
};

// The X display and window of `window`; a null display where it is no X11 window.
X11_window x11_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL compares this version with its own before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

constexpr long net_wm_state_remove = 0;
constexpr long net_wm_state_add = 1;
constexpr long source_application = 1;

}  // namespace

bool x11_video() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

bool x11_ask_full_screen(SDL_Window* window, bool full_screen) {
  const X11_window x11 = x11_of(window);
  if (x11.display == nullptr) {
    return false;
  }
  // As the window manager's own protocol asks (EWMH, _NET_WM_STATE).
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = x11.window;
  event.xclient.message_type = XInternAtom(x11.display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = full_screen ? net_wm_state_add : net_wm_state_remove;
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(x11.display, "_NET_WM_STATE_FULLSCREEN", False));
  // data.l[2] stays 0 from the event's initialisation: one state is changed, not two.
  event.xclient.data.l[3] = source_application;
  // Sent to the root window with these masks, since that is where a window manager listens for
  // requests about mapped windows.
  XSendEvent(x11.display, DefaultRootWindow(x11.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(x11.display);
  return true;
}

bool x11_mark_full_screen(SDL_Window* window) {
  const X11_window x11 = x11_of(window);
  if (x11.display == nullptr) {
    return false;
  }
  // Xlib takes 32-bit property data as an array of longs, which an Atom fits. Replacing drops any
  // other state the property listed.
  Atom state = XInternAtom(x11.display, "_NET_WM_STATE_FULLSCREEN", False);
  XChangeProperty(x11.display, x11.window, XInternAtom(x11.display, "_NET_WM_STATE", False),
                  XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&state), 1);
  XFlush(x11.display);
  return true;
}

bool x11_place_window(SDL_Window* window, int x, int y, int width, int height) {
  const X11_window x11 = x11_of(window);
  if (x11.display == nullptr) {
    return false;
  }
  XMoveResizeWindow(x11.display, x11.window, x, y, static_cast<unsigned int>(width),
                    static_cast<unsigned int>(height));
  XFlush(x11.display);
  return true;
}
