#include "platform/input/pad_buttons.h"

#include <iterator>

namespace {

// By the order of Pad_button: SDL's names of its controller buttons, and of the two trigger axes.
constexpr const char* names[] = {
    "none",
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
    "lefttrigger",
    "righttrigger",
};
static_assert(std::size(names) == pad_button_count, "a name for every button");

}  // namespace

const char* pad_button_name(Pad_button button) {
  return button >= pad_none && button < pad_button_count ? names[button] : "none";
}

bool pad_button_of_name(const std::string& name, Pad_button& button) {
  for (int b = pad_none; b < pad_button_count; ++b) {
    if (name == names[b]) {
      button = static_cast<Pad_button>(b);
      return true;
    }
  }
  return false;
}
