#include "platform/window/box_focus.h"

// A page's boxes are the browser's own, and have the keyboard.

struct Box_focus::Watch {};

Box_focus::Box_focus(const char*) {}

Box_focus::~Box_focus() = default;
