#pragma once

#include <string>

// The world table's address, typed on a screen of its own from the settings: letters, digits and
// the characters of an address, as the keyboard types them; BACKSPACE deletes the last, DELETE
// clears the whole, ENTER takes it when it is an address (or empty, for no table) and says what
// is wrong when it is not, ESC (or the pad's b) leaves it as it was. Returns whether `address`
// was changed.
bool table_address_screen(std::string& address);
