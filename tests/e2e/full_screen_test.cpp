#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <allegro.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "e2e/game_window.h"
#include "support/play_folder.h"
#include "support/screen_text.h"
#include "support/x_session.h"
#include "support/x_suite.h"
#include "ui/text.h"

namespace {

// How the picture stands in the window: a window of the picture's own size, or the 1920 x 1080
// desktop filled, the picture doubled (the largest whole factor that fits) in its middle.
struct Mode {
  int width;
  int height;
  int scale;
  int left;
  int top;
};

constexpr Mode window_mode{640, 480, 1, 0, 0};
constexpr Mode full_screen{1920, 1080, 2, (1920 - 1280) / 2, (1080 - 960) / 2};

// Whether `shot` is a window of `mode` whose picture, each pixel a sharp square of the mode's
// scale on black, shows `text` at (x, y) of the picture.
bool shows_in(BITMAP* shot, const Mode& mode, int x, int y, const std::string& text) {
  if (shot == nullptr || shot->w != mode.width || shot->h != mode.height) {
    return false;
  }
  BITMAP* picture = create_bitmap(640, 480);
  for (int py = 0; py < 480; ++py) {
    for (int px = 0; px < 640; ++px) {
      putpixel(picture, px, py,
               getpixel(shot, mode.left + px * mode.scale, mode.top + py * mode.scale));
    }
  }
  const bool found = text_difference(picture, x, y, text, white()).empty();
  destroy_bitmap(picture);
  return found;
}

std::function<bool(BITMAP*)> showing(const Mode& mode, int x, int y, const std::string& text) {
  return [mode, x, y, text](BITMAP* shot) { return shows_in(shot, mode, x, y, text); };
}

// Pixels of `shot` that are neither black around the picture nor the same as the top-left
// pixel of their square inside it.
int wrong_pixels(BITMAP* shot, const Mode& mode) {
  int wrong = 0;
  const int right = mode.left + 640 * mode.scale;
  const int bottom = mode.top + 480 * mode.scale;
  for (int y = 0; y < shot->h; ++y) {
    for (int x = 0; x < shot->w; ++x) {
      const bool inside = x >= mode.left && x < right && y >= mode.top && y < bottom;
      const int square_x = mode.left + (x - mode.left) / mode.scale * mode.scale;
      const int square_y = mode.top + (y - mode.top) / mode.scale * mode.scale;
      const int expected = inside ? getpixel(shot, square_x, square_y) : makecol(0, 0, 0);
      wrong += getpixel(shot, x, y) != expected ? 1 : 0;
    }
  }
  return wrong;
}

// A connection of the test's own to the X server: where the pointer is and what it looks like,
// and what a window manager is asked.
class X_probe {
 public:
  explicit X_probe(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    int major = 4;
    int minor = 0;
    if (display_ != nullptr && !XFixesQueryVersion(display_, &major, &minor)) {
      XCloseDisplay(display_);
      display_ = nullptr;
    }
  }
  ~X_probe() {
    if (display_ != nullptr) {
      XCloseDisplay(display_);
    }
  }
  X_probe(const X_probe&) = delete;
  X_probe& operator=(const X_probe&) = delete;

  bool ok() const { return display_ != nullptr; }

  // Whether the pointer, moved to the middle of the desktop (over the game's window, which is
  // centred there), comes to be shown or hidden within 10 seconds. The pointer SDL hides is a
  // cursor of no visible pixel.
  ::testing::AssertionResult pointer_becomes(bool shown) const {
    const Window root = DefaultRootWindow(display_);
    XWarpPointer(display_, None, root, 0, 0, 0, 0, 960, 540);
    XSync(display_, False);
    int lit = -1;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < give_up) {
      XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
      if (cursor == nullptr) {
        return ::testing::AssertionFailure() << "XFixes gives no cursor";
      }
      lit = 0;
      for (int p = 0; p < cursor->width * cursor->height; ++p) {
        lit += (cursor->pixels[p] >> 24) != 0 ? 1 : 0;
      }
      XFree(cursor);
      if ((lit > 0) == shown) {
        return ::testing::AssertionSuccess();
      }
      usleep(10000);
    }
    return ::testing::AssertionFailure() << "the pointer has " << lit << " visible pixels";
  }

  // Asks the window manager to put `window` in its own full screen or to take it out, as its
  // key or menu entry for full screen does.
  void window_manager_full_screen(const std::string& window, bool full) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(window.c_str(), nullptr, 10);
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = full ? 1 : 0;  // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
    event.xclient.data.l[1] = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False);
    event.xclient.data.l[3] = 1;  // asked by an application
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
  }

  // Whether a window manager runs and takes new windows in hand, within 30 seconds: a small
  // window of the test's own is mapped until the window manager gives it its WM_STATE. (Openbox
  // says it runs a moment before it takes windows: one mapped in that moment stays unmapped, and
  // SDL waits for it for ever.)
  bool window_manager_manages() const {
    const Window root = DefaultRootWindow(display_);
    const Window window = XCreateSimpleWindow(display_, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display_, window);
    const Atom state = XInternAtom(display_, "WM_STATE", False);
    bool managed = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!managed && std::chrono::steady_clock::now() < give_up) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long left = 0;
      unsigned char* data = nullptr;
      managed = XGetWindowProperty(display_, window, state, 0, 2, False, AnyPropertyType, &type,
                                   &format, &count, &left, &data) == Success &&
                count > 0;
      XFree(data);
      if (!managed) {
        usleep(10000);
      }
    }
    XDestroyWindow(display_, window);
    XSync(display_, False);
    return managed;
  }

 private:
  Display* display_;
};

class Full_screen_end_to_end : public X_suite {
 protected:
  static void SetUpTestSuite() { start_server("1920x1080x24"); }

  void SetUp() override {
    X_suite::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    probe_ = std::make_unique<X_probe>(x->display());
    ASSERT_TRUE(probe_->ok());
  }

  // Starts the game, in a window at scale 1 unless told otherwise.
  bool start_game(const std::string& settings = "1\n7\n",
                  const std::string& preferences = "volume 0\nmusic 0\n") {
    folder_.write("data/settings.kro", settings);
    folder_.write("data/preferences.kro", preferences);
    game_ = std::make_unique<Game_window>(*x, folder_.path());
    return game_->start({VELMO_GAME}, {"ASAN_OPTIONS=detect_leaks=0"}, folder_.path());
  }

  // Captures the window until it shows `text` at (x, y) of the picture in `mode`, and checks
  // the picture is sharp and centred on black there.
  ::testing::AssertionResult comes_up_in(const Mode& mode, int x, int y, const std::string& text) {
    BITMAP* shot = game_->capture_until(showing(mode, x, y, text));
    if (!shows_in(shot, mode, x, y, text)) {
      const std::string size =
          shot != nullptr ? std::to_string(shot->w) + " x " + std::to_string(shot->h) : "none";
      if (shot != nullptr) {
        destroy_bitmap(shot);
      }
      return ::testing::AssertionFailure() << "\"" << text << "\" did not come up; window " << size;
    }
    const int wrong = wrong_pixels(shot, mode);
    destroy_bitmap(shot);
    if (wrong != 0) {
      return ::testing::AssertionFailure() << wrong << " pixels are neither the picture nor black";
    }
    return ::testing::AssertionSuccess();
  }

  // Holds `key` until `text` comes up at (x, y) of the picture in `mode`, then lets it go.
  ::testing::AssertionResult hold_until_in(const Mode& mode, const std::string& key, int x, int y,
                                           const std::string& text) {
    game_->x_tool({"xdotool", "keydown", "--window", game_->id(), key});
    ::testing::AssertionResult came = comes_up_in(mode, x, y, text);
    game_->x_tool({"xdotool", "keyup", "--window", game_->id(), key});
    return came;
  }

  // The first line of the settings file, as the next start reads it.
  std::string screen_mode_saved() const {
    const std::string settings = folder_.read("data/settings.kro");
    return settings.substr(0, settings.find('\n'));
  }
  // The same once the game has got round to writing `line` there, within 10 seconds (a screen
  // may rest a moment before its first pass).
  std::string screen_mode_saved_as(const std::string& line) const {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen_mode_saved() != line && std::chrono::steady_clock::now() < give_up) {
      usleep(10000);
    }
    return screen_mode_saved();
  }

  // Starts openbox on the X server, for as long as the test runs; false when it did not come.
  bool start_window_manager() {
    window_manager_ = start_program({"openbox", "--sm-disable"},
                                    {"DISPLAY=" + x->display(), "HOME=" + folder_.path(),
                                     "XDG_CONFIG_HOME=" + folder_.path() + "/.config"},
                                    folder_.path());
    return window_manager_ > 0 && probe_->window_manager_manages();
  }
  void TearDown() override {
    game_.reset();
    end_program(window_manager_);
  }

  Play_folder folder_;
  int window_manager_ = -1;
  std::unique_ptr<X_probe> probe_;
  // Declared after the folder, so that the game is ended before its folder goes.
  std::unique_ptr<Game_window> game_;
};

// On a bare X server (no window manager, the window covering the desktop itself): ALT+ENTER on
// the name screen switches to full screen and back, F11 in a flight to full screen again; the
// first line of the settings follows (a flight's switch once the flight is paused), the pointer
// hides in full screen, and neither key is taken by the game: the name is still being typed
// after ALT+ENTER, and the flight flies on, one press of the rocket key launching one rocket.
TEST_F(Full_screen_end_to_end, AltEnterOnAScreenAndF11InAFlightSwitchAtOnce) {
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  ASSERT_TRUE(game_->comes_up(50, 180, "1: "));
  ASSERT_TRUE(game_->tap_until("1", 50, 420, "ESC -> EXIT"));
  ASSERT_TRUE(game_->tap_until("1", 50, 160, "Enter name: "));
  ASSERT_TRUE(game_->tap_until("b", 50, 200, "B"));

  ASSERT_TRUE(game_->tap_until("alt+Return", showing(full_screen, 50, 160, "Enter name: ")));
  EXPECT_TRUE(comes_up_in(full_screen, 50, 200, "B"));
  EXPECT_EQ(screen_mode_saved_as("2"), "2");
  EXPECT_TRUE(probe_->pointer_becomes(false));
  // Each letter typed stands 10 pixels after the one before.
  ASSERT_TRUE(game_->tap_until("c", showing(full_screen, 60, 200, "C")))
      << "still typing the name: the ENTER of ALT+ENTER did not accept it";
  ASSERT_TRUE(game_->tap_until("Return", showing(full_screen, 50, 160, "Current player: 1. BC")));

  ASSERT_TRUE(game_->tap_until("alt+Return", showing(window_mode, 50, 420, "ESC -> EXIT")));
  EXPECT_EQ(screen_mode_saved_as("1"), "1");
  EXPECT_TRUE(probe_->pointer_becomes(true));

  ASSERT_TRUE(game_->tap_until("3", 50, 180, "1. THE BASE."));
  ASSERT_TRUE(game_->hold_until("1", 0, 460, "rockets: 40, bullets: 400, blasts: 15"));
  ASSERT_TRUE(game_->tap_until("F11", showing(full_screen, 0, 460, "rockets: 40,")));
  EXPECT_TRUE(comes_up_in(full_screen, 0, 460, "rockets: 40,"));
  EXPECT_TRUE(probe_->pointer_becomes(false));
  EXPECT_TRUE(game_->tap_until("a", showing(full_screen, 0, 460, "rockets: 39,")))
      << "the flight flies on, and a press launches one rocket";
  EXPECT_EQ(screen_mode_saved(), "1") << "nothing is written in a flight";
  ASSERT_TRUE(hold_until_in(full_screen, "Escape", 250, 240, "PAUSED, QUIT? (Y/N)"));
  EXPECT_EQ(screen_mode_saved_as("2"), "2") << "kept once the flight is paused";

  ASSERT_TRUE(hold_until_in(full_screen, "y", 50, 420, "ESC -> EXIT"));
  EXPECT_EQ(game_->end_with("Escape"), 0);
  EXPECT_EQ(folder_.read("data/settings.kro"), "2\n7\n") << "the game speed kept";
  EXPECT_EQ(folder_.read("data/1.kro").substr(0, 3), "BC\n");
}

// Under a real window manager (openbox): its own full screen, and any size it gives the window,
// show the picture enlarged as far as it goes and centred on black, with the pointer hidden while
// the window covers the desktop; the game's setting stays as it was. ALT+ENTER and F11 switch
// through the window manager, and a flight does not pause for it.
TEST_F(Full_screen_end_to_end, UnderAWindowManagerItsFullScreenShowsThePictureEnlargedAndCentred) {
  ASSERT_TRUE(start_window_manager()) << "openbox did not start";
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  ASSERT_TRUE(game_->comes_up(50, 180, "1: "));
  EXPECT_TRUE(probe_->pointer_becomes(true));

  probe_->window_manager_full_screen(game_->id(), true);
  EXPECT_TRUE(comes_up_in(full_screen, 50, 180, "1: "));
  EXPECT_TRUE(probe_->pointer_becomes(false));
  probe_->window_manager_full_screen(game_->id(), false);
  EXPECT_TRUE(comes_up_in(window_mode, 50, 180, "1: "));
  EXPECT_TRUE(probe_->pointer_becomes(true));
  EXPECT_EQ(folder_.read("data/settings.kro"), "1\n7\n") << "the window manager's, not the game's";

  // A size of the window manager's (or the player's dragging): the picture doubled, centred.
  game_->x_tool({"xdotool", "windowsize", game_->id(), "1600", "1000"});
  EXPECT_TRUE(comes_up_in(Mode{1600, 1000, 2, 160, 20}, 50, 180, "1: "));
  game_->x_tool({"xdotool", "windowsize", game_->id(), "640", "480"});
  ASSERT_TRUE(comes_up_in(window_mode, 50, 180, "1: "));

  ASSERT_TRUE(game_->tap_until("1", 50, 420, "ESC -> EXIT"));
  ASSERT_TRUE(game_->tap_until("3", 50, 180, "1. THE BASE."));
  ASSERT_TRUE(game_->hold_until("1", 0, 460, "rockets: 40, bullets: 400, blasts: 15"));
  ASSERT_TRUE(game_->tap_until("F11", showing(full_screen, 0, 460, "rockets: 40,")));
  EXPECT_TRUE(probe_->pointer_becomes(false));
  EXPECT_TRUE(game_->tap_until("a", showing(full_screen, 0, 460, "rockets: 39,")))
      << "not paused by the switch";
  ASSERT_TRUE(game_->tap_until("alt+Return", showing(window_mode, 0, 460, "rockets: 39,")));
  EXPECT_TRUE(probe_->pointer_becomes(true));

  ASSERT_TRUE(game_->hold_until("Escape", 250, 240, "PAUSED, QUIT? (Y/N)"));
  ASSERT_TRUE(game_->hold_until("y", 50, 420, "ESC -> EXIT"));
  EXPECT_EQ(game_->end_with("Escape"), 0);
  EXPECT_EQ(folder_.read("data/settings.kro"), "1\n7\n") << "the window it was left in";
}

// Started in full screen under a window manager, the game leaves it for a window of its own
// scale: the window manager gives the window the size it was opened at.
TEST_F(Full_screen_end_to_end, StartedInFullScreenUnderAWindowManagerItLeavesForItsOwnScale) {
  ASSERT_TRUE(start_window_manager()) << "openbox did not start";
  ASSERT_TRUE(start_game("2\n7\n", "volume 0\nmusic 0\nscale 2\n"))
      << "no window of the game's appeared";
  EXPECT_TRUE(comes_up_in(full_screen, 50, 180, "1: "));
  EXPECT_TRUE(probe_->pointer_becomes(false));
  ASSERT_TRUE(game_->tap_until("F11", showing(Mode{1280, 960, 2, 0, 0}, 50, 180, "1: ")));
  EXPECT_TRUE(comes_up_in(Mode{1280, 960, 2, 0, 0}, 50, 180, "1: "));
  EXPECT_EQ(screen_mode_saved_as("1"), "1");
  ASSERT_TRUE(game_->tap_until("1", showing(Mode{1280, 960, 2, 0, 0}, 50, 420, "ESC -> EXIT")));
  EXPECT_EQ(game_->end_with("Escape"), 0);
}

}  // namespace
