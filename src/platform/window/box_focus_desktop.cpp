#include "platform/window/box_focus.h"

#include <xcb/xcb.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// A connection of its own, through XCB rather than Xlib: an error on it (a window gone between
// two requests) comes back here as an answer, never to the process's Xlib handlers.
struct Box_focus::Watch {
  xcb_connection_t* x = nullptr;
  xcb_window_t root = XCB_NONE;
  int closed = -1;                          // an eventfd: the box has closed
  xcb_window_t before = XCB_NONE;           // the focus before the box
  std::atomic<xcb_window_t> box{XCB_NONE};  // the box, once it has the keyboard
  std::thread thread;
};

namespace {

struct Property {
  bool there = false;
  std::string value;
};

// The first `words` words of a property of `window`.
Property property_of(xcb_connection_t* x, xcb_window_t window, xcb_atom_t name, uint32_t words) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      x, xcb_get_property(x, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, words), nullptr);
  Property property;
  if (reply != nullptr) {
    property.there = reply->type != XCB_NONE;
    property.value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
  }
  return property;
}

// SDL's box: the title it was given, and none of the class SDL names each of its own windows by.
bool is_box(xcb_connection_t* x, xcb_window_t window, const std::string& title) {
  return property_of(x, window, XCB_ATOM_WM_NAME, 64).value == title &&
         !property_of(x, window, XCB_ATOM_WM_CLASS, 1).there;
}

// Waits for the box to be shown straight on the screen, as it is where no window manager takes
// it into a frame, and gives it the keyboard; or for `closed` to tell that the box has closed
// first. Returns the box that took the keyboard, if one did.
xcb_window_t give_the_box_the_keyboard(xcb_connection_t* x, int closed, const std::string& title) {
  pollfd waits[2] = {{xcb_get_file_descriptor(x), POLLIN, 0}, {closed, POLLIN, 0}};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      xcb_window_t shown = XCB_NONE;
      if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        shown = map->override_redirect != 0 ? XCB_NONE : map->window;
      }
      std::free(event);
      if (shown != XCB_NONE && is_box(x, shown, title)) {
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, shown, XCB_CURRENT_TIME);
        xcb_flush(x);
        return shown;
      }
    }
    if (xcb_connection_has_error(x) != 0 || (poll(waits, 2, -1) < 0 && errno != EINTR) ||
        waits[1].revents != 0) {
      return XCB_NONE;
    }
  }
}

}  // namespace

Box_focus::Box_focus(const char* title) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    return;
  }
  auto watch = std::make_unique<Watch>();
  int screen_number = 0;
  watch->x = xcb_connect(nullptr, &screen_number);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(watch->x));
  for (int k = 0; k < screen_number && screens.rem > 0; ++k) {
    xcb_screen_next(&screens);
  }
  if (xcb_connection_has_error(watch->x) != 0 || screens.rem == 0) {
    xcb_disconnect(watch->x);
    return;
  }
  watch->root = screens.data->root;
  // Every window shown on the screen from now on is told here; the answer about the focus tells
  // that the X server knows it before the box's process starts.
  const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(watch->x, watch->root, XCB_CW_EVENT_MASK, &events);
  xcb_get_input_focus_reply_t* focus =
      xcb_get_input_focus_reply(watch->x, xcb_get_input_focus(watch->x), nullptr);
  watch->closed = eventfd(0, EFD_CLOEXEC);
  if (focus == nullptr || watch->closed < 0) {
    std::free(focus);
    if (watch->closed >= 0) {
      close(watch->closed);
    }
    xcb_disconnect(watch->x);
    return;
  }
  watch->before = focus->focus;
  std::free(focus);
  Watch* const shared = watch.get();
  watch->thread = std::thread([shared, name = std::string(title)] {
    shared->box = give_the_box_the_keyboard(shared->x, shared->closed, name);
  });
  watch_ = std::move(watch);
}

Box_focus::~Box_focus() {
  if (watch_ == nullptr) {
    return;
  }
  const uint64_t one = 1;
  while (write(watch_->closed, &one, sizeof one) < 0 && errno == EINTR) {
  }
  watch_->thread.join();
  xcb_connection_t* const x = watch_->x;
  const xcb_window_t box = watch_->box;
  if (box != XCB_NONE) {
    // Back where it was, unless another window has taken it meanwhile. The box may still be on
    // the screen for a moment after its process has ended.
    xcb_get_input_focus_reply_t* now =
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr);
    if (now != nullptr && (now->focus == box || now->focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
                           now->focus == XCB_NONE)) {
      xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, watch_->before, XCB_CURRENT_TIME);
      // Answered once the X server has done it.
      std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }
    std::free(now);
  }
  close(watch_->closed);
  xcb_disconnect(x);
}
