/*
 * Translates between Allegro's key numbers and fixed names through one table indexed by scancode.
 * One direction indexes the table, the other searches it, and as no name occurs twice, a key's
 * name leads back to the same key. Both directions keep 0 for no key.
 */
#include "platform/input/key_names.h"

#include <allegro.h>

namespace {

// By scancode, from KEY_A (1) to KEY_CAPSLOCK (KEY_MAX - 1).
constexpr const char* names[KEY_MAX] = {
    "",          "A",          "B",          "C",          "D",         "E",          "F",
    "G",         "H",          "I",          "J",          "K",         "L",          "M",
    "N",         "O",          "P",          "Q",          "R",         "S",          "T",
    "U",         "V",          "W",          "X",          "Y",         "Z",          "0",
    "1",         "2",          "3",          "4",          "5",         "6",          "7",
    "8",         "9",          "0_PAD",      "1_PAD",      "2_PAD",     "3_PAD",      "4_PAD",
    "5_PAD",     "6_PAD",      "7_PAD",      "8_PAD",      "9_PAD",     "F1",         "F2",
    "F3",        "F4",         "F5",         "F6",         "F7",        "F8",         "F9",
    "F10",       "F11",        "F12",        "ESC",        "TILDE",     "MINUS",      "EQUALS",
    "BACKSPACE", "TAB",        "OPENBRACE",  "CLOSEBRACE", "ENTER",     "COLON",      "QUOTE",
    "BACKSLASH", "BACKSLASH2", "COMMA",      "STOP",       "SLASH",     "SPACE",      "INSERT",
    "DEL",       "HOME",       "END",        "PGUP",       "PGDN",      "LEFT",       "RIGHT",
    "UP",        "DOWN",       "SLASH_PAD",  "ASTERISK",   "MINUS_PAD", "PLUS_PAD",   "DEL_PAD",
    "ENTER_PAD", "PRTSCR",     "PAUSE",      "ABNT_C1",    "YEN",       "KANA",       "CONVERT",
    "NOCONVERT", "AT",         "CIRCUMFLEX", "COLON2",     "KANJI",     "EQUALS_PAD", "BACKQUOTE",
    "SEMICOLON", "COMMAND",    "UNKNOWN1",   "UNKNOWN2",   "UNKNOWN3",  "UNKNOWN4",   "UNKNOWN5",
    "UNKNOWN6",  "UNKNOWN7",   "UNKNOWN8",   "LSHIFT",     "RSHIFT",    "LCONTROL",   "RCONTROL",
    "ALT",       "ALTGR",      "LWIN",       "RWIN",       "MENU",      "SCRLOCK",    "NUMLOCK",
    "CAPSLOCK",
};
// This checks the numbering, not the rows: the table needs one name for each scancode, in order. A
// name left out would still compile, shift those after it and leave the last entry null.
static_assert(KEY_A == 1 && KEY_LEFT == 82 && KEY_CAPSLOCK == KEY_MAX - 1,
              "the table follows Allegro's numbering of the keys");

}  // namespace

// The range is checked before the table is read, so negative numbers and KEY_MAX itself get the
// empty name; 82 gives "LEFT".
const char* key_name(int scancode) {
  return scancode > 0 && scancode < KEY_MAX ? names[scancode] : "";
}

// Compares whole names, case included: "LEFT" gives 82, while "left" matches nothing and gives 0.
int key_of_name(const std::string& name) {
  for (int scancode = 1; scancode < KEY_MAX; ++scancode) {
    if (name == names[scancode]) {
      return scancode;
    }
  }
  return 0;
}
