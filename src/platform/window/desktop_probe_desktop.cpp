/*
 * Asks the X server, over a short-lived connection, what the desktop offers: which extensions it
 * has and what its window manager announces on the root window. probe_desktop() gathers the
 * answers into Desktop_facts and needs SDL's video to be running, or it returns the defaults.
 * software_gl_renderer() stands apart and judges only a name.
 */
#include "platform/window/desktop_probe.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <initializer_list>

namespace {

bool has_extension(Display* display, const char* name) {
  int opcode = 0;
  int event = 0;
  int error = 0;
  return XQueryExtension(display, name, &opcode, &event, &error) != 0;
}

// Whether the root window lists `wanted` among the window manager's _NET_SUPPORTED atoms. A
// window manager that is gone leaves the list behind, so its check window must still be there.
bool window_manager_supports(Display* display, const char* wanted) {
  const Window root = DefaultRootWindow(display);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // True asks only for an atom that already exists: None means that no client has ever named it,
  // so nothing can have set the property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None ||
      XGetWindowProperty(display, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &left, &data) != Success ||
      data == nullptr || count != 1) {
    XFree(data);
    return false;
  }
  XFree(data);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom atom = XInternAtom(display, wanted, True);
  // XGetWindowProperty also returns Success for a property that is absent or of another type, so
  // the data and count decide. At most 4,096 atoms are read.
  if (supported == None || atom == None ||
      XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &left, &data) != Success ||
      data == nullptr) {
    XFree(data);
    return false;
  }
  // Xlib hands 32-bit items over as longs, the size of Atom, even where a long has 64 bits.
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  bool found = false;
  for (unsigned long a = 0; a < count; ++a) {
    found = found || atoms[a] == atom;
  }
  XFree(data);
  return found;
}

}  // namespace

Desktop_facts probe_desktop() {
  Desktop_facts facts;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
    return facts;
  }
  // A connection of its own for a few questions: SDL's stays as it is.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return facts;
  }
  // Lowered only once the server can be asked, since the early returns must leave the default of
  // true; any one extension raises it again.
  facts.may_have_gpu = false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    facts.may_have_gpu = facts.may_have_gpu || has_extension(display, extension);
  }
  facts.window_manager_full_screen = window_manager_supports(display, "_NET_WM_STATE_FULLSCREEN");
  XCloseDisplay(display);
  return facts;
}

// A missing name counts as software. Matching part of the name allows for details around it, as in
// "llvmpipe (LLVM ...)".
bool software_gl_renderer(const char* name) {
  if (name == nullptr) {
    return true;
  }
  for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"}) {
    if (std::strstr(name, rasteriser) != nullptr) {
      return true;
    }
  }
  return false;
}
