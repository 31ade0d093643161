#include "platform/window/message_box.h"

#include <SDL.h>

#include "platform/ground/end_signals.h"
#include "platform/window/box_focus.h"
#include "platform/window/display.h"
#include "platform/window/window_watch.h"

namespace {
constexpr const char* box_title = "velmo";
bool allowed = false;
}  // namespace

void allow_message_boxes() {
  allowed = true;
}

void show_message_box(const char* text) {
  // A game that a signal is ending shows none: the box would only hold up its end. Nor does a
  // display that is gone take one: SDL would ask it to show the pointer first.
  if (end_signal_received() || display_lost()) {
    return;
  }
  // Before the window, a box finds the desktop itself; with the window open, only where the
  // window is on a desktop (SDL's box crashed on its dummy driver). It fails quietly where no
  // desktop takes it: the text is on stderr already.
  if (display_open() ? display_on_desktop() : allowed) {
    // On X11, SDL shows the box from a process of its own and waits for that to end.
    const Box_process_watch watch;
    const Box_focus keyboard(box_title);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, box_title, text, nullptr);
  }
}
