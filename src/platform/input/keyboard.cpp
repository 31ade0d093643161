#include "platform/input/keyboard.h"

#include <SDL.h>
#include <allegro.h>

#include <cctype>

namespace {

struct Key_row {
  SDL_Scancode scancode;
  int key;
};

// Every key Allegro names that a PC keyboard has, by where it is.
// clang-format off
const Key_row key_rows[] = {
    {SDL_SCANCODE_A, KEY_A}, {SDL_SCANCODE_B, KEY_B}, {SDL_SCANCODE_C, KEY_C},
    {SDL_SCANCODE_D, KEY_D}, {SDL_SCANCODE_E, KEY_E}, {SDL_SCANCODE_F, KEY_F},
    {SDL_SCANCODE_G, KEY_G}, {SDL_SCANCODE_H, KEY_H}, {SDL_SCANCODE_I, KEY_I},
    {SDL_SCANCODE_J, KEY_J}, {SDL_SCANCODE_K, KEY_K}, {SDL_SCANCODE_L, KEY_L},
    {SDL_SCANCODE_M, KEY_M}, {SDL_SCANCODE_N, KEY_N}, {SDL_SCANCODE_O, KEY_O},
    {SDL_SCANCODE_P, KEY_P}, {SDL_SCANCODE_Q, KEY_Q}, {SDL_SCANCODE_R, KEY_R},
    {SDL_SCANCODE_S, KEY_S}, {SDL_SCANCODE_T, KEY_T}, {SDL_SCANCODE_U, KEY_U},
    {SDL_SCANCODE_V, KEY_V}, {SDL_SCANCODE_W, KEY_W}, {SDL_SCANCODE_X, KEY_X},
    {SDL_SCANCODE_Y, KEY_Y}, {SDL_SCANCODE_Z, KEY_Z},
    {SDL_SCANCODE_0, KEY_0}, {SDL_SCANCODE_1, KEY_1}, {SDL_SCANCODE_2, KEY_2},
    {SDL_SCANCODE_3, KEY_3}, {SDL_SCANCODE_4, KEY_4}, {SDL_SCANCODE_5, KEY_5},
    {SDL_SCANCODE_6, KEY_6}, {SDL_SCANCODE_7, KEY_7}, {SDL_SCANCODE_8, KEY_8},
    {SDL_SCANCODE_9, KEY_9},
    {SDL_SCANCODE_KP_0, KEY_0_PAD}, {SDL_SCANCODE_KP_1, KEY_1_PAD}, {SDL_SCANCODE_KP_2, KEY_2_PAD},
    {SDL_SCANCODE_KP_3, KEY_3_PAD}, {SDL_SCANCODE_KP_4, KEY_4_PAD}, {SDL_SCANCODE_KP_5, KEY_5_PAD},
    {SDL_SCANCODE_KP_6, KEY_6_PAD}, {SDL_SCANCODE_KP_7, KEY_7_PAD}, {SDL_SCANCODE_KP_8, KEY_8_PAD},
    {SDL_SCANCODE_KP_9, KEY_9_PAD},
    {SDL_SCANCODE_F1, KEY_F1}, {SDL_SCANCODE_F2, KEY_F2}, {SDL_SCANCODE_F3, KEY_F3},
    {SDL_SCANCODE_F4, KEY_F4}, {SDL_SCANCODE_F5, KEY_F5}, {SDL_SCANCODE_F6, KEY_F6},
    {SDL_SCANCODE_F7, KEY_F7}, {SDL_SCANCODE_F8, KEY_F8}, {SDL_SCANCODE_F9, KEY_F9},
    {SDL_SCANCODE_F10, KEY_F10}, {SDL_SCANCODE_F11, KEY_F11}, {SDL_SCANCODE_F12, KEY_F12},
    {SDL_SCANCODE_ESCAPE, KEY_ESC},           {SDL_SCANCODE_GRAVE, KEY_TILDE},
    {SDL_SCANCODE_MINUS, KEY_MINUS},          {SDL_SCANCODE_EQUALS, KEY_EQUALS},
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},  {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_LEFTBRACKET, KEY_OPENBRACE}, {SDL_SCANCODE_RIGHTBRACKET, KEY_CLOSEBRACE},
    {SDL_SCANCODE_RETURN, KEY_ENTER},         {SDL_SCANCODE_SEMICOLON, KEY_COLON},
    {SDL_SCANCODE_APOSTROPHE, KEY_QUOTE},     {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH},  {SDL_SCANCODE_NONUSBACKSLASH, KEY_BACKSLASH2},
    {SDL_SCANCODE_COMMA, KEY_COMMA},          {SDL_SCANCODE_PERIOD, KEY_STOP},
    {SDL_SCANCODE_SLASH, KEY_SLASH},          {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_INSERT, KEY_INSERT},        {SDL_SCANCODE_DELETE, KEY_DEL},
    {SDL_SCANCODE_HOME, KEY_HOME},            {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_PAGEUP, KEY_PGUP},          {SDL_SCANCODE_PAGEDOWN, KEY_PGDN},
    {SDL_SCANCODE_LEFT, KEY_LEFT},            {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_UP, KEY_UP},                {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_KP_DIVIDE, KEY_SLASH_PAD},  {SDL_SCANCODE_KP_MULTIPLY, KEY_ASTERISK},
    {SDL_SCANCODE_KP_MINUS, KEY_MINUS_PAD},   {SDL_SCANCODE_KP_PLUS, KEY_PLUS_PAD},
    {SDL_SCANCODE_KP_PERIOD, KEY_DEL_PAD},    {SDL_SCANCODE_KP_ENTER, KEY_ENTER_PAD},
    {SDL_SCANCODE_KP_EQUALS, KEY_EQUALS_PAD}, {SDL_SCANCODE_PRINTSCREEN, KEY_PRTSCR},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},          {SDL_SCANCODE_INTERNATIONAL1, KEY_ABNT_C1},
    {SDL_SCANCODE_INTERNATIONAL3, KEY_YEN},   {SDL_SCANCODE_INTERNATIONAL2, KEY_KANA},
    {SDL_SCANCODE_INTERNATIONAL4, KEY_CONVERT}, {SDL_SCANCODE_INTERNATIONAL5, KEY_NOCONVERT},
    {SDL_SCANCODE_LANG1, KEY_KANJI},          {SDL_SCANCODE_LSHIFT, KEY_LSHIFT},
    {SDL_SCANCODE_RSHIFT, KEY_RSHIFT},        {SDL_SCANCODE_LCTRL, KEY_LCONTROL},
    {SDL_SCANCODE_RCTRL, KEY_RCONTROL},       {SDL_SCANCODE_LALT, KEY_ALT},
    {SDL_SCANCODE_RALT, KEY_ALTGR},           {SDL_SCANCODE_LGUI, KEY_LWIN},
    {SDL_SCANCODE_RGUI, KEY_RWIN},            {SDL_SCANCODE_APPLICATION, KEY_MENU},
    {SDL_SCANCODE_SCROLLLOCK, KEY_SCRLOCK},   {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUMLOCK},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
};
// clang-format on

// The Allegro key each SDL scancode is, filled from key_rows on first use.
struct Key_table {
  int key[SDL_NUM_SCANCODES] = {};
  Key_table() {
    for (const Key_row& row : key_rows) {
      key[row.scancode] = row.key;
    }
  }
};

const Key_table& key_table() {
  static const Key_table table;
  return table;
}

// The Allegro key each physical key put down, so that its release lets go of that very key even
// if the layout changed while it was held.
int held_as[SDL_NUM_SCANCODES] = {};

// The keys press_key() has put down that the keyboard itself does not hold: let go of at the next
// look, as a key tapped between two looks would be.
bool pressed_alone[KEY_MAX] = {};

// The keys that went down since the game last looked at key[], and of them those already let go
// of: a tap shorter than the time between two looks stays down in key[] until the game has seen
// it once, so that no press is lost however short it was.
bool unseen[KEY_MAX] = {};
bool tapped[KEY_MAX] = {};

// The key of an event: a letter by the player's layout, any other key by where it is.
int key_of(const SDL_Keysym& keysym) {
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
    return KEY_A + (keysym.sym - SDLK_a);
  }
  return allegro_key_of_scancode(keysym.scancode);
}

// The character readkey() gives for a key going down, 0 for none. SDL names every key that types
// a plain character by that character, unshifted.
int character_of(const SDL_Keysym& keysym) {
  if (keysym.sym <= 0 || keysym.sym >= 128) {
    return 0;
  }
  int character = keysym.sym;
  const bool shifted = (keysym.mod & KMOD_SHIFT) != 0;
  const bool capitals = (keysym.mod & KMOD_CAPS) != 0;
  if (std::islower(character) && shifted != capitals) {
    character = std::toupper(character);
  }
  return character;
}

// The character a key types unshifted, for the keys press_key() is given; 0 for the others.
int character_of_key(int allegro_key) {
  if (allegro_key >= KEY_A && allegro_key <= KEY_Z) {
    return 'a' + (allegro_key - KEY_A);
  }
  if (allegro_key >= KEY_0 && allegro_key <= KEY_9) {
    return '0' + (allegro_key - KEY_0);
  }
  switch (allegro_key) {
    case KEY_ENTER:
      return '\r';
    case KEY_SPACE:
      return ' ';
    case KEY_ESC:
      return 27;
    case KEY_BACKSPACE:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

int allegro_key_of_scancode(int scancode) {
  return scancode > 0 && scancode < SDL_NUM_SCANCODES ? key_table().key[scancode] : 0;
}

void keyboard_event(const SDL_KeyboardEvent& event) {
  const int scancode = event.keysym.scancode;
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) {
    return;
  }
  if (event.type == SDL_KEYUP) {
    const int released = held_as[scancode];
    if (released != 0) {
      held_as[scancode] = 0;
      if (unseen[released]) {
        tapped[released] = true;
      } else {
        key[released] = 0;
      }
    }
    return;
  }
  const int allegro_key = key_of(event.keysym);
  if (allegro_key == 0) {
    return;
  }
  held_as[scancode] = allegro_key;
  key[allegro_key] = 1;
  pressed_alone[allegro_key] = false;
  tapped[allegro_key] = false;
  // A key held down repeats: that is no new press, and its release is not held back for it.
  unseen[allegro_key] = unseen[allegro_key] || event.repeat == 0;
  // Allegro's keyboard buffer, which readkey() and keypressed() read, takes key repeats too.
  simulate_ukeypress(character_of(event.keysym), allegro_key);
}

void release_keyboard() {
  for (int& held : held_as) {
    held = 0;
  }
  for (int k = 0; k < KEY_MAX; ++k) {
    key[k] = 0;
    pressed_alone[k] = false;
    unseen[k] = false;
    tapped[k] = false;
  }
}

void keys_seen() {
  for (bool& key_unseen : unseen) {
    key_unseen = false;
  }
}

void let_go_of_seen_taps() {
  for (int k = 0; k < KEY_MAX; ++k) {
    if (tapped[k] && !unseen[k]) {
      key[k] = 0;
      tapped[k] = false;
    }
  }
}

void press_key(int allegro_key) {
  if (allegro_key <= 0 || allegro_key >= KEY_MAX) {
    return;
  }
  if (key[allegro_key] == 0) {
    key[allegro_key] = 1;
    pressed_alone[allegro_key] = true;
  }
  simulate_ukeypress(character_of_key(allegro_key), allegro_key);
}

void let_go_of_pressed_keys() {
  for (int k = 0; k < KEY_MAX; ++k) {
    if (pressed_alone[k]) {
      key[k] = 0;
      pressed_alone[k] = false;
    }
  }
}
