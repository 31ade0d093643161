#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <allegro.h>

#include <string>

#include "platform/seam.h"
#include "platform/virtual_keyboard.h"
#include "platform/window/display.h"
#include "platform/window/events.h"

namespace {

// SDL's key events, pushed into its queue as the desktop would, on the dummy video driver, and
// taken by the event pump as the game takes them.
class Keyboard_test : public ::testing::Test {
 protected:
  Keyboard_test() {
    Display_options options;
    std::string why;
    EXPECT_TRUE(open_display(options, why)) << why;
    // Takes whatever events opening the window has queued before the clearing below, so that none
    // of them reaches a test.
    pump_events();
    clear_keybuf();
    release_all_keys();
  }
  ~Keyboard_test() override {
    close_display();
    clear_keybuf();
    release_all_keys();
  }

  static void push_key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0,
                       Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.repeat = repeat;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }
  // The game takes SDL's events and reads key[], as a screen's pass or a tick does.
  static void look() {
    pump_events();
    keys_seen();
  }
  static void push_window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
  }
};

const struct Key_case {
  SDL_Scancode scancode;
  SDL_Keycode sym;  // in the player's layout
  int key;          // what key[] reads
  int character;    // what readkey() gives, 0 for none
} key_cases[] = {
    {SDL_SCANCODE_A, SDLK_a, KEY_A, 'a'},
    {SDL_SCANCODE_Q, SDLK_a, KEY_A, 'a'},  // the key labelled A on a French keyboard
    {SDL_SCANCODE_1, SDLK_1, KEY_1, '1'},
    {SDL_SCANCODE_1, SDLK_AMPERSAND, KEY_1, '&'},  // the same key, French: the menu's 1
    {SDL_SCANCODE_LEFT, SDLK_LEFT, KEY_LEFT, 0},
    {SDL_SCANCODE_UP, SDLK_UP, KEY_UP, 0},
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KEY_ESC, 27},
    {SDL_SCANCODE_RETURN, SDLK_RETURN, KEY_ENTER, '\r'},
    {SDL_SCANCODE_SPACE, SDLK_SPACE, KEY_SPACE, ' '},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KEY_BACKSPACE, 8},
    {SDL_SCANCODE_F12, SDLK_F12, KEY_F12, 0},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, KEY_5_PAD, 0},
    {SDL_SCANCODE_RCTRL, SDLK_RCTRL, KEY_RCONTROL, 0},
};

TEST_F(Keyboard_test, EachKeyIsDownInKeyWhileHeldAndTypesItsCharacter) {
  for (const Key_case& c : key_cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    push_key(SDL_KEYDOWN, c.scancode, c.sym);
    look();
    EXPECT_EQ(key[c.key], 1);
    ASSERT_TRUE(keypressed());
    const int typed = readkey();
    EXPECT_EQ(typed >> 8, c.key) << "the key, as readkey() tells it";
    EXPECT_EQ(typed & 0xff, c.character);
    push_key(SDL_KEYUP, c.scancode, c.sym);
    pump_events();
    EXPECT_EQ(key[c.key], 0) << "seen already: up at once";
  }
}

// A tap shorter than the time between two looks, down and up again in SDL's queue before the game
// takes it, is down for the next look of a screen or of a tick, and for that look only; so is a
// tap made while the game sleeps. A key held and let go of is up at the next look, its repeats
// notwithstanding.
TEST_F(Keyboard_test, ATapBetweenTwoLooksIsDownForTheNextLookAndOnlyForIt) {
  Virtual_keyboard clock;  // the seam's looks without real time: SDL's events are taken all the same
  set_input_clock(&clock);
  const struct {
    const char* what;
    void (*look)();
    bool (*down)(int key);
  } looks[] = {
      {"a screen's polling pass", seam_poll, [](int k) { return key[k] != 0; }},
      {"a mission tick", seam_poll_tick, [](int k) { return tick_key(k); }},
  };
  const auto tap = [] {
    push_key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
    push_key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
  };
  for (const auto& l : looks) {
    SCOPED_TRACE(l.what);
    tap();
    l.look();
    EXPECT_TRUE(l.down(KEY_A)) << "tapped between two looks";
    l.look();
    EXPECT_FALSE(l.down(KEY_A)) << "seen once";
    tap();
    seam_rest(200);
    l.look();
    EXPECT_TRUE(l.down(KEY_A)) << "tapped while the game slept";
    seam_rest(20);
    l.look();
    EXPECT_FALSE(l.down(KEY_A));
    push_key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
    l.look();
    push_key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, 1);
    push_key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a);
    l.look();
    EXPECT_FALSE(l.down(KEY_A)) << "held, repeated, then let go of";
  }
  set_input_clock(nullptr);
}

TEST_F(Keyboard_test, ShiftOrCapsLockTypeCapitals) {
  push_key(SDL_KEYDOWN, SDL_SCANCODE_V, SDLK_v, KMOD_LSHIFT);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e, KMOD_CAPS);
  // Caps Lock and Shift together cancel out, hence the small l in the result.
  push_key(SDL_KEYDOWN, SDL_SCANCODE_L, SDLK_l, KMOD_CAPS | KMOD_RSHIFT);
  pump_events();
  std::string typed;
  while (keypressed()) {
    typed += static_cast<char>(readkey() & 0xff);
  }
  EXPECT_EQ(typed, "VEl");
}

TEST_F(Keyboard_test, AKeyIsLetGoOfWhereverItWentDownAndEveryKeyWhenTheFocusGoes) {
  // Held as A; the layout changes before it comes up: A is let go of all the same.
  push_key(SDL_KEYDOWN, SDL_SCANCODE_Q, SDLK_a);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT);
  look();
  push_key(SDL_KEYUP, SDL_SCANCODE_Q, SDLK_q);
  pump_events();
  EXPECT_EQ(key[KEY_A], 0);
  EXPECT_EQ(key[KEY_Q], 0);
  EXPECT_EQ(key[KEY_LEFT], 1);

  EXPECT_FALSE(take_window_focus_loss());
  push_window(SDL_WINDOWEVENT_FOCUS_LOST);
  pump_events();
  EXPECT_EQ(key[KEY_LEFT], 0) << "its release went to another window";
  EXPECT_TRUE(take_window_focus_loss());
  EXPECT_FALSE(take_window_focus_loss()) << "told once";
}

TEST_F(Keyboard_test, TheCloseButtonAsksTheGameToEnd) {
  EXPECT_FALSE(window_close_requested());
  push_window(SDL_WINDOWEVENT_CLOSE);
  pump_events();
  EXPECT_TRUE(window_close_requested());
  close_display();
  Display_options options;
  std::string why;
  ASSERT_TRUE(open_display(options, why));
  EXPECT_FALSE(window_close_requested()) << "a new window starts afresh";
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  pump_events();
  EXPECT_TRUE(window_close_requested()) << "the desktop ending the game";
}

// Keys typed while the game is asked to end (into the window, while a box held the game up) are
// still read; then readkey() gives 0 at once. clear_keybuf(), on the way out, reads until no key
// waits: a key left unread would keep it asking for ever.
TEST_F(Keyboard_test, KeysThatComeAfterTheRequestToEndAreStillReadAndThenNone) {
  push_window(SDL_WINDOWEVENT_CLOSE);
  pump_events();
  push_key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b);
  const int first = readkey() & 0xff;
  const int second = readkey() & 0xff;
  const int none = readkey();
  // A key left in the buffer must not hold the test up in the fixture's clear_keybuf().
  forget_window_events();
  EXPECT_EQ(first, 'a');
  EXPECT_EQ(second, 'b');
  EXPECT_EQ(none, 0);
}

// The pad taps the keys the menu's screens read: down until the next look, typed as the keyboard
// types them.
TEST_F(Keyboard_test, AKeyPressedForThePadIsTappedAndTypesWhatTheKeyboardWould) {
  const struct {
    int key;
    int character;
  } cases[] = {{KEY_A, 'a'},  {KEY_Z, 'z'},     {KEY_3, '3'},       {KEY_ENTER, '\r'},
               {KEY_ESC, 27}, {KEY_SPACE, ' '}, {KEY_BACKSPACE, 8}, {KEY_UP, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    press_key(c.key);
    EXPECT_EQ(key[c.key], 1);
    ASSERT_TRUE(keypressed());
    const int typed = readkey();
    EXPECT_EQ(typed >> 8, c.key);
    EXPECT_EQ(typed & 0xff, c.character);
    let_go_of_pressed_keys();
    EXPECT_EQ(key[c.key], 0);
  }
}

TEST_F(Keyboard_test, AKeyTheKeyboardHoldsStaysHeldWhenThePadsTapIsOver) {
  // Held on the keyboard, then tapped by the pad.
  push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  pump_events();
  press_key(KEY_ENTER);
  // Tapped by the pad, then put down on the keyboard before the tap is over.
  press_key(KEY_ESC);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  look();
  press_key(KEY_1);
  let_go_of_pressed_keys();
  EXPECT_EQ(key[KEY_ENTER], 1);
  EXPECT_EQ(key[KEY_ESC], 1);
  EXPECT_EQ(key[KEY_1], 0);
  push_key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  pump_events();
  EXPECT_EQ(key[KEY_ESC], 0) << "let go of on the keyboard";
  press_key(KEY_1);
  push_window(SDL_WINDOWEVENT_FOCUS_LOST);
  pump_events();
  EXPECT_EQ(key[KEY_1], 0) << "every key goes with the focus";
}

}  // namespace
