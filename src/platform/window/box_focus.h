#pragma once

#include <memory>

// On an X server without a window manager nobody gives a new window the keyboard: a box would
// stand there waiting for OK while ESC and ENTER went to whichever window had the focus (another
// game's, or the game's own). So while a box is shown, the box takes the keyboard once it is up,
// and gives it back to where it was when it closes. Under a window manager, which puts a box in a
// frame of its own, the window manager decides, as for any window.
class Box_focus {
 public:
  // For the box that is about to be shown, titled `title`.
  explicit Box_focus(const char* title);
  ~Box_focus();
  Box_focus(const Box_focus&) = delete;
  Box_focus& operator=(const Box_focus&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};
