#pragma once

#include <string>

// Keys by the names of Allegro's own constants: KEY_A is "A", KEY_LEFT is "LEFT", KEY_LCONTROL
// is "LCONTROL". The same on every keyboard layout and with or without a display, which the
// library's scancode_to_name() is not (it gives the names of the X layout in force, and needs a
// keyboard driver).

// The name of `scancode`; "" for a number that is no key.
const char* key_name(int scancode);

// The key of `name`; 0 for a name that no key has.
int key_of_name(const std::string& name);
