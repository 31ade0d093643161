#include "platform/window/full_screen.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <allegro.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/ground/drawing.h"
#include "platform/input/keyboard.h"
#include "platform/seam.h"
#include "platform/virtual_keyboard.h"
#include "platform/window/display.h"
#include "platform/window/events.h"
#include "platform/window/video_lock.h"

namespace {

// The switches the game was told of, and the last state told.
int switches_told = 0;
bool told_full_screen = false;

void count_switch(bool full_screen) {
  ++switches_told;
  told_full_screen = full_screen;
}

// A key event as the desktop sends it.
struct Key_event {
  Uint32 type;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  Uint8 repeat;
};

constexpr Uint32 down = SDL_KEYDOWN;
constexpr Uint32 up = SDL_KEYUP;

// The game's window on SDL's dummy video driver, whose desktop is 1024 x 768, with a picture of
// a different colour at every pixel.
class Full_screen_test : public ::testing::Test {
 protected:
  Full_screen_test() {
    saved_ = create_bitmap(picture_width, picture_height);
    blit(screen, saved_, 0, 0, 0, 0, picture_width, picture_height);
    for (int y = 0; y < picture_height; ++y) {
      for (int x = 0; x < picture_width; ++x) {
        putpixel(screen, x, y, makecol(x % 256, y % 256, (x / 256) * 64 + y / 256));
      }
    }
    switches_told = 0;
    on_full_screen_switch(count_switch);
    open(false);
  }
  ~Full_screen_test() override {
    on_full_screen_switch(nullptr);
    close_display();
    clear_keybuf();
    release_all_keys();
    blit(saved_, screen, 0, 0, 0, 0, picture_width, picture_height);
    destroy_bitmap(saved_);
  }

  void open(bool full_screen) {
    close_display();
    Display_options options;
    options.full_screen = full_screen;
    std::string why;
    ASSERT_TRUE(open_display(options, why)) << why;
    pump_events();
    clear_keybuf();
    release_all_keys();
  }

  static void push(const Key_event& key) {
    SDL_Event event{};
    event.type = key.type;
    event.key.state = key.type == down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = key.repeat;
    event.key.keysym.scancode = key.scancode;
    event.key.keysym.sym = key.sym;
    event.key.keysym.mod = key.mod;
    SDL_PushEvent(&event);
  }

  // The game's window: the only one SDL has open.
  static SDL_Window* game_window() {
    for (Uint32 id = 1; id < 100000; ++id) {
      if (SDL_Window* window = SDL_GetWindowFromID(id)) {
        return window;
      }
    }
    return nullptr;
  }

  // Whether the window, of width x height, shows the picture at (left, top) on black. A present
  // of the whole window after a change of size may still be on its way when present_now()
  // returns (it waits for the picture handed, not for that), so the window is read again until
  // the presenting thread has let it go with the picture in place, a few times at most.
  ::testing::AssertionResult shows_picture_at(int width, int height, int left, int top) {
    std::string why;
    for (int look = 0; look < 20; ++look) {
      present_now();
      { std::lock_guard<std::mutex> presented(video_lock()); }
      why = difference_from_picture(width, height, left, top);
      if (why.empty()) {
        return ::testing::AssertionSuccess();
      }
    }
    return ::testing::AssertionFailure() << why;
  }

  // What differs in the window from the picture at (left, top) on black: "" for nothing.
  static std::string difference_from_picture(int width, int height, int left, int top) {
    std::vector<uint32_t> pixels;
    int shown_width = 0;
    int shown_height = 0;
    if (!read_window(pixels, shown_width, shown_height)) {
      return "the window could not be read";
    }
    if (shown_width != width || shown_height != height) {
      return "the window is " + std::to_string(shown_width) + " x " + std::to_string(shown_height);
    }
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool inside =
            x >= left && y >= top && x < left + picture_width && y < top + picture_height;
        const uint32_t rgb = pixels[static_cast<size_t>(y) * width + x];
        const int colour = makecol((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
        wrong += colour != (inside ? getpixel(screen, x - left, y - top) : makecol(0, 0, 0));
      }
    }
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels are wrong";
  }

  static bool pointer_shown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

  // Makes what is asked of the window (a switch, the pointer shown or hidden) as the seam's next
  // rests would, once the presenting thread is done with the window: a rest that finds it there
  // leaves the change for the next.
  static void make_asked_changes() {
    for (int rest = 0; rest < 20; ++rest) {
      present_now();
      { std::lock_guard<std::mutex> presented(video_lock()); }
      make_asked_switch();
    }
  }

  BITMAP* saved_ = nullptr;
};

// What a press gives, ALT+ENTER or F11 or a plain ENTER, whatever comes between its keys.
const struct Press_case {
  const char* what;
  std::vector<Key_event> events;
  int switches;
  bool enter_reaches_the_game;
} press_cases[] = {
    {"left ALT and ENTER, ENTER repeating",
     {{down, SDL_SCANCODE_LALT, SDLK_LALT, 0, 0},
      {down, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0},
      {down, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 1},
      {up, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0},
      {up, SDL_SCANCODE_LALT, SDLK_LALT, 0, 0}},
     1,
     false},
    {"right ALT and the keypad's ENTER",
     {{down, SDL_SCANCODE_RALT, SDLK_RALT, 0, 0},
      {down, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, 0},
      {up, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, 0},
      {up, SDL_SCANCODE_RALT, SDLK_RALT, 0, 0}},
     1,
     false},
    {"ALT let go of first, ENTER repeating after it",
     {{down, SDL_SCANCODE_LALT, SDLK_LALT, 0, 0},
      {down, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0},
      {up, SDL_SCANCODE_LALT, SDLK_LALT, 0, 0},
      {down, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 1},
      {up, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0}},
     1,
     false},
    {"F11, repeating",
     {{down, SDL_SCANCODE_F11, SDLK_F11, 0, 0},
      {down, SDL_SCANCODE_F11, SDLK_F11, 0, 1},
      {up, SDL_SCANCODE_F11, SDLK_F11, 0, 0}},
     1,
     false},
    {"F11 twice before the switch is made",
     {{down, SDL_SCANCODE_F11, SDLK_F11, 0, 0},
      {up, SDL_SCANCODE_F11, SDLK_F11, 0, 0},
      {down, SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT, 0},
      {up, SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT, 0}},
     0,
     false},
    {"a plain ENTER",
     {{down, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0}, {up, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0}},
     0,
     true},
    {"ENTER held, then ALT: its repeats are still ENTER's",
     {{down, SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0},
      {down, SDL_SCANCODE_LALT, SDLK_LALT, 0, 0},
      {down, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 1},
      {up, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0},
      {up, SDL_SCANCODE_LALT, SDLK_LALT, 0, 0}},
     0,
     true},
};

TEST_F(Full_screen_test, AltEnterAndF11SwitchOnceAndNeverReachTheGame) {
  for (const Press_case& c : press_cases) {
    SCOPED_TRACE(c.what);
    switches_told = 0;
    bool enter_down = false;
    bool enter_typed = false;
    for (const Key_event& event : c.events) {
      push(event);
      pump_events();
      enter_down = enter_down || key[KEY_ENTER] != 0 || key[KEY_ENTER_PAD] != 0;
      EXPECT_EQ(key[KEY_F11], 0);
      while (keypressed()) {
        const int typed = readkey() >> 8;
        enter_typed = enter_typed || typed == KEY_ENTER || typed == KEY_ENTER_PAD;
        EXPECT_NE(typed, KEY_F11);
      }
      keys_seen();  // as a look of the game's has seen them
    }
    EXPECT_EQ(enter_down, c.enter_reaches_the_game) << "key[]";
    EXPECT_EQ(enter_typed, c.enter_reaches_the_game) << "readkey()";
    EXPECT_EQ(key[KEY_ENTER], 0) << "let go of with its release";
    make_asked_changes();
    tell_full_screen_switch();
    EXPECT_EQ(switches_told, c.switches);
    EXPECT_EQ(full_screen_now(), c.switches % 2 == 1);
    if (full_screen_now()) {
      switch_full_screen();
      tell_full_screen_switch();
    }
  }
}

// The window fills the desktop with the picture in the middle, on black, and the pointer hides;
// back in a window, the window is its own size again and the pointer shows. Either way round,
// and the game is told each time.
TEST_F(Full_screen_test, ASwitchFillsTheDesktopWithThePictureCentredAndComesBack) {
  for (const bool opened_full_screen : {false, true}) {
    SCOPED_TRACE(opened_full_screen ? "opened in full screen" : "opened in a window");
    open(opened_full_screen);
    switches_told = 0;
    for (int s = 0; s < 2; ++s) {
      if (full_screen_now()) {
        EXPECT_TRUE(shows_picture_at(1024, 768, (1024 - 640) / 2, (768 - 480) / 2));
        EXPECT_FALSE(pointer_shown());
      } else {
        EXPECT_TRUE(shows_picture_at(640, 480, 0, 0));
        EXPECT_TRUE(pointer_shown());
      }
      const bool was_full_screen = full_screen_now();
      ASSERT_TRUE(switch_full_screen());
      pump_events();
      tell_full_screen_switch();
      EXPECT_NE(full_screen_now(), was_full_screen);
      EXPECT_EQ(told_full_screen, full_screen_now());
    }
    EXPECT_EQ(switches_told, 2);
    EXPECT_EQ(full_screen_now(), opened_full_screen);
  }
}

// A flight's tick takes the keys and never switches: the switch waits for the rest that follows,
// and a rest that finds the presenting thread in the window leaves it for the next one rather
// than wait. Neither writes anything.
TEST_F(Full_screen_test, TheSwitchIsMadeInARestNeverInATickAndWaitsForNothing) {
  push({down, SDL_SCANCODE_F11, SDLK_F11, 0, 0});
  seam_poll_tick();
  EXPECT_FALSE(full_screen_now()) << "not inside a tick's work";
  present_now();  // the presenting thread done with the window, as between most presents
  seam_rest(0);
  EXPECT_TRUE(full_screen_now());

  push({up, SDL_SCANCODE_F11, SDLK_F11, 0, 0});
  push({down, SDL_SCANCODE_F11, SDLK_F11, 0, 0});
  {
    std::lock_guard<std::mutex> presenting(video_lock());
    seam_rest(0);
    EXPECT_TRUE(full_screen_now()) << "left for the next rest";
  }
  present_now();
  seam_rest(0);
  EXPECT_FALSE(full_screen_now());
  EXPECT_EQ(switches_told, 0) << "a rest of a flight keeps nothing";
}

// Keeping the choice writes a file, which may take longer than a flight's rest: a flight's
// switches are told once a screen comes (the pause prompt, the score, the menu), once for all.
TEST_F(Full_screen_test, AFlightsSwitchesAreKeptOnceAScreenComes) {
  Virtual_keyboard keys;
  set_input_clock(&keys);
  for (int s = 0; s < 3; ++s) {
    ASSERT_TRUE(switch_full_screen());
    seam_poll_tick();
    seam_rest(5);
  }
  EXPECT_EQ(switches_told, 0) << "nothing written in a flight";
  seam_poll();
  EXPECT_EQ(switches_told, 1);
  EXPECT_TRUE(told_full_screen) << "the state the switches left";
  seam_poll();
  EXPECT_EQ(switches_told, 1) << "told once";

  // The game tells before it closes the window; after, a switch untold is no one's, and the
  // next game (a test's) is told nothing of it.
  ASSERT_TRUE(switch_full_screen());
  close_display();
  seam_poll();
  EXPECT_EQ(switches_told, 1);
  set_input_clock(nullptr);
}

// A window manager's own full screen (or any size the desktop gives the window): the picture is
// enlarged as far as it goes, centred on black, and the pointer hides while the window covers the
// display. The game's own mode, and its setting, stay as they are.
TEST_F(Full_screen_test, AWindowTheDesktopMakesAsLargeAsTheDisplayHidesThePointer) {
  SDL_Window* window = game_window();
  ASSERT_NE(window, nullptr);
  const struct {
    int width;
    int height;
    int scale;
    bool pointer;
  } sizes[] = {{1024, 768, 1, false}, {700, 500, 1, true}, {640, 480, 1, true}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    {
      // As the game changes its window: never while the presenting thread is inside SDL.
      const std::lock_guard<std::mutex> hold(video_lock());
      SDL_SetWindowSize(window, size.width, size.height);
    }
    pump_events();
    make_asked_changes();
    EXPECT_TRUE(
        shows_picture_at(size.width, size.height, (size.width - 640) / 2, (size.height - 480) / 2));
    EXPECT_EQ(display_scale(), size.scale);
    EXPECT_EQ(pointer_shown(), size.pointer);
    EXPECT_FALSE(full_screen_now());
  }
  EXPECT_EQ(switches_told, 0);
}

}  // namespace
