#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include <signal.h>
#include <unistd.h>

#include "e2e/x_session.h"
#include "platform/files.h"
#include "support/play_folder.h"
#include "support/screen_text.h"
#include "ui/text.h"

namespace {

class End_to_end : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { x = new X_session(); }
  static void TearDownTestSuite() {
    delete x;
    x = nullptr;
  }

  void SetUp() override { ASSERT_TRUE(x->ok()) << "Xvfb did not start"; }

  std::string display_variable() const { return "DISPLAY=" + x->display(); }

  Command_result x_tool(std::vector<std::string> arguments) {
    // Nothing here may wait on the desktop for ever.
    arguments.insert(arguments.begin(), {"timeout", "30"});
    return run_program(arguments, {display_variable()});
  }

  // Starts the game in the play folder and returns its window, or "" when none came up.
  std::string start_game() {
    game_ = start_program({VELMO_GAME}, {display_variable(), "ASAN_OPTIONS=detect_leaks=0"},
                          folder_.path());
    const Command_result found = x_tool({"xdotool", "search", "--sync", "--name", "^velmo$"});
    std::istringstream lines(found.out);
    std::string window;
    lines >> window;
    if (!window.empty()) {
      x_tool({"xdotool", "windowfocus", "--sync", window});
    }
    return window;
  }

  // Captures the window until `ready` holds for the picture (the game draws continuously),
  // giving up after 20 seconds. Returns the last capture; the caller destroys it.
  template <typename Ready>
  BITMAP* capture_until(const std::string& window, Ready ready) {
    const std::string shot = folder_.path() + "/window.bmp";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    BITMAP* picture = nullptr;
    while (std::chrono::steady_clock::now() < give_up) {
      if (picture != nullptr) {
        destroy_bitmap(picture);
      }
      x_tool({"import", "-window", window, "bmp3:" + shot});
      picture = load_bmp(shot.c_str(), nullptr);
      if (picture != nullptr && ready(picture)) {
        break;
      }
    }
    return picture;
  }

  // Whether `text` comes up at (x, y) of the window within the time capture_until gives.
  ::testing::AssertionResult comes_up(const std::string& window, int x, int y,
                                      const std::string& text) {
    BITMAP* shot = capture_until(window, [&](BITMAP* picture) {
      return text_difference(picture, x, y, text, white()).empty();
    });
    const std::string difference =
        shot != nullptr ? text_difference(shot, x, y, text, white()) : "no capture";
    if (shot != nullptr) {
      destroy_bitmap(shot);
    }
    if (difference.empty()) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << difference;
  }

  // From the profile choice (whose first line shows `first_profile`) to the menu, with profile 1.
  ::testing::AssertionResult reach_the_menu(const std::string& window,
                                            const std::string& first_profile = "1: ") {
    ::testing::AssertionResult listed = comes_up(window, 50, 180, first_profile);
    if (!listed) {
      return listed;
    }
    tap(window, "1", 0.2);
    return comes_up(window, 50, 420, "ESC -> EXIT");
  }

  // START GAME, with a key held for only 30 ms, and THE BASE.
  ::testing::AssertionResult fly_the_base(const std::string& window) {
    tap(window, "3", 0.03);
    ::testing::AssertionResult chosen = comes_up(window, 50, 180, "1. THE BASE.");
    if (chosen) {
      tap(window, "1", 0.1);
    }
    return chosen;
  }

  // ESC and Y abandon the flight, ESC in the menu ends the game; returns its exit status, or -1
  // when a screen on the way did not come.
  int abandon_and_quit(const std::string& window) {
    tap(window, "Escape", 0.1);
    if (!comes_up(window, 250, 240, "PAUSED, QUIT? (Y/N)")) {
      return -1;
    }
    tap(window, "y", 0.1);
    if (!comes_up(window, 50, 420, "ESC -> EXIT")) {
      return -1;
    }
    x_tool({"xdotool", "keydown", "Escape"});
    const int status = wait_program(game_);
    x_tool({"xdotool", "keyup", "Escape"});
    return status;
  }

  // Holds `key` down for `seconds` in the game's window.
  void tap(const std::string& window, const std::string& key, double seconds) {
    x_tool({"xdotool", "keydown", "--window", window, key});
    usleep(static_cast<useconds_t>(seconds * 1e6));
    x_tool({"xdotool", "keyup", "--window", window, key});
  }

  static X_session* x;
  Play_folder folder_;
  int game_ = -1;
};

X_session* End_to_end::x = nullptr;

const struct {
  int y;
  const char* text;
} menu_lines[] = {
    {160, "Current player: 1. "}, {200, "1. Set name"},
    {220, "2. Set difficulty"},   {240, "3. START GAME"},
    {270, "4. View help"},        {290, "5. Game options"},
    {310, "6. Change player"},    {330, "7. Delete current player"},
    {350, "8. Player stats"},     {370, "9. High scores"},
    {400, "0. Credits"},          {420, "ESC -> EXIT"},
};

TEST_F(End_to_end, MenuOpensInAWindowAndEscEndsTheGameWithStatusZero) {
  const std::string window = start_game();
  ASSERT_FALSE(window.empty()) << "no window named velmo appeared";

  // The menu opens on the choice of a profile. 1 is held until the game has taken it, and let
  // go before the menu comes, which would take it again as "1. Set name".
  BITMAP* choice = capture_until(window, [](BITMAP* picture) {
    return text_difference(picture, 50, 180, "1: ", white()).empty();
  });
  ASSERT_NE(choice, nullptr) << "the window could not be captured";
  EXPECT_EQ(text_difference(choice, 50, 160, "Select player by pressing number: ", white()), "");
  destroy_bitmap(choice);
  x_tool({"xdotool", "keydown", "1"});
  destroy_bitmap(capture_until(window, [](BITMAP* picture) {
    return text_difference(picture, 50, 240, "Load successful!", white()).empty() ||
           cells_blank(picture, 50, 160, 34);
  }));
  x_tool({"xdotool", "keyup", "1"});
  BITMAP* shot = capture_until(window, [](BITMAP* picture) {
    return text_difference(picture, 50, 420, "ESC -> EXIT", white()).empty();
  });
  ASSERT_NE(shot, nullptr) << "the window could not be captured";
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 480);
  for (const auto& line : menu_lines) {
    EXPECT_EQ(text_difference(shot, 50, line.y, line.text, white()), "");
  }
  destroy_bitmap(shot);

  x_tool({"xdotool", "keydown", "Escape"});
  const int status = wait_program(game_);
  x_tool({"xdotool", "keyup", "Escape"});
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(folder_.exists("data/settings.kro")) << "start-up must not write the settings";
  EXPECT_FALSE(folder_.exists("data/1.kro")) << "choosing a profile writes nothing";
}

// A short flight in the real window: a key held for only 30 ms opens the mission choice, the
// mission flies with its status line, ESC pauses it and Y abandons it, and the profile is saved.
TEST_F(End_to_end, MissionFliesAndIsAbandonedFromThePausePrompt) {
  folder_.write("data/1.kro", "ACE\n700\n0\n2");
  const std::string window = start_game();
  ASSERT_FALSE(window.empty()) << "no window named velmo appeared";
  ASSERT_TRUE(reach_the_menu(window, "1: ACE"));
  ASSERT_TRUE(fly_the_base(window));
  EXPECT_TRUE(comes_up(window, 0, 460, "rockets: 30, bullets: 300, blasts: 10"))
      << "the status line of a flight at difficulty 2";
  tap(window, "Escape", 0.1);
  EXPECT_TRUE(comes_up(window, 250, 240, "PAUSED, QUIT? (Y/N)"));
  tap(window, "y", 0.1);
  EXPECT_TRUE(comes_up(window, 50, 160, "Current player: 1. ACE")) << "back in the menu";

  x_tool({"xdotool", "keydown", "Escape"});
  const int status = wait_program(game_);
  x_tool({"xdotool", "keyup", "Escape"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(folder_.read("data/1.kro"), "ACE\n700\n0\n2") << "saved, with no new score";
  EXPECT_EQ(folder_.read("data/high_scores.kro").substr(0, 8), "ACE\n700\n");

  // The flight was recorded, and its replay plays back headless with every check matching.
  std::string replay;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path() + "/data/replays")) {
    replay = entry.path().string();
  }
  ASSERT_FALSE(replay.empty()) << "no replay was recorded";
  const Command_result played =
      run_program({VELMO_GAME, "--replay", replay, "--headless"}, {}, folder_.path());
  EXPECT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_NE(played.out.find("abandoned"), std::string::npos) << played.out;
}

// The rocket bound to K on the controls screen, through the options and the settings, and then
// flown: holding K launches rockets, and the status line counts them down.
TEST_F(End_to_end, RocketBoundToKOnTheControlsScreenFiresWithK) {
  const std::string window = start_game();
  ASSERT_FALSE(window.empty()) << "no window named velmo appeared";
  ASSERT_TRUE(reach_the_menu(window));
  tap(window, "5", 0.1);
  ASSERT_TRUE(comes_up(window, 41, 338, "Press S for sound, window and controls."));
  tap(window, "s", 0.1);
  ASSERT_TRUE(comes_up(window, 41, 158, "SETTINGS"));
  tap(window, "Up", 0.1);  // the controls, the last line
  usleep(250000);
  tap(window, "Return", 0.1);
  ASSERT_TRUE(comes_up(window, 41, 158, "CONTROLS"));
  for (int row = 0; row < 4; ++row) {
    tap(window, "Down", 0.1);
    usleep(250000);
  }
  tap(window, "Return", 0.1);
  ASSERT_TRUE(comes_up(window, 41, 393, "Press a key or a button for Rocket."));
  tap(window, "k", 0.1);
  ASSERT_TRUE(comes_up(window, 41, 393, "Rocket is K."));
  for (const char* screen_line : {"SETTINGS", "Press UP ARROW to increase game speed"}) {
    tap(window, "Escape", 0.1);
    ASSERT_TRUE(comes_up(window, 41, 158, screen_line));
  }
  tap(window, "Escape", 0.1);
  ASSERT_TRUE(comes_up(window, 50, 420, "ESC -> EXIT"));

  ASSERT_TRUE(fly_the_base(window));
  ASSERT_TRUE(comes_up(window, 0, 460, "rockets: 40, bullets: 400, blasts: 15"));
  tap(window, "k", 1.0);
  EXPECT_TRUE(comes_up(window, 0, 460, "rockets: 3")) << "K launched rockets";
  EXPECT_EQ(abandon_and_quit(window), 0);
  EXPECT_NE(folder_.read("data/preferences.kro").find("\nkey_rocket K\n"), std::string::npos)
      << "kept for the next start";
}

// Another window takes the focus in the middle of a flight: the flight pauses at once, and N flies
// on once the player is back.
TEST_F(End_to_end, FlightPausesWhenAnotherWindowTakesTheFocus) {
  const std::string window = start_game();
  ASSERT_FALSE(window.empty()) << "no window named velmo appeared";
  ASSERT_TRUE(reach_the_menu(window));
  ASSERT_TRUE(fly_the_base(window));
  ASSERT_TRUE(comes_up(window, 0, 460, "rockets: 40, bullets: 400, blasts: 15"));

  // A second game, in a folder of its own, opens its window and takes the focus.
  Play_folder elsewhere;
  const int other = start_program({VELMO_GAME}, {display_variable()}, elsewhere.path());
  std::string other_window;
  for (int tries = 0; tries < 100 && other_window.empty(); ++tries) {
    std::istringstream found(x_tool({"xdotool", "search", "--name", "^velmo$"}).out);
    for (std::string id; found >> id;) {
      other_window = id != window ? id : other_window;
    }
    usleep(100000);
  }
  ASSERT_FALSE(other_window.empty()) << "the second game's window did not come up";
  x_tool({"xdotool", "windowmove", other_window, "700", "0"});
  x_tool({"xdotool", "windowfocus", "--sync", other_window});
  EXPECT_TRUE(comes_up(window, 250, 240, "PAUSED, QUIT? (Y/N)"));
  kill(other, SIGTERM);
  wait_program(other);

  // The library lets go of every key when its window gets the focus back: N comes after that.
  x_tool({"xdotool", "windowfocus", "--sync", window});
  usleep(500000);
  tap(window, "n", 0.1);
  BITMAP* flying = capture_until(window, [](BITMAP* picture) {
    return !text_difference(picture, 250, 240, "PAUSED, QUIT? (Y/N)", white()).empty();
  });
  ASSERT_NE(flying, nullptr);
  EXPECT_NE(text_difference(flying, 250, 240, "PAUSED, QUIT? (Y/N)", white()), "") << "N flew on";
  destroy_bitmap(flying);
  EXPECT_EQ(abandon_and_quit(window), 0);
}

// Another program destroys the window outright in the middle of a flight (not a click on its close
// button, which asks the game): the game ends as the close button ends it, and saves what it
// saves then, the flight's replay included.
TEST_F(End_to_end, AWindowDestroyedFromOutsideEndsTheGameAsItsCloseButtonDoes) {
  folder_.write("data/1.kro", "ACE\n700\n0\n2");
  const std::string window = start_game();
  ASSERT_FALSE(window.empty()) << "no window named velmo appeared";
  ASSERT_TRUE(reach_the_menu(window, "1: ACE"));
  ASSERT_TRUE(fly_the_base(window));
  ASSERT_TRUE(comes_up(window, 0, 460, "rockets: 30, bullets: 300, blasts: 10"));
  x_tool({"xdotool", "windowclose", window});
  EXPECT_EQ(wait_program(game_), 0) << "ended, not stopped by an X error";
  EXPECT_EQ(folder_.read("data/1.kro"), "ACE\n700\n0\n2") << "saved";
  EXPECT_EQ(folder_.read("data/high_scores.kro").substr(0, 8), "ACE\n700\n");
  EXPECT_FALSE(regular_files_in(folder_.path() + "/data/replays").empty()) << "recorded";
}

// A desktop of 1920 x 1080, where a 640 x 480 window is a stamp.
class End_to_end_big_desktop : public End_to_end {
 protected:
  static void SetUpTestSuite() { x = new X_session("1920x1080x24"); }

  // Every other pixel of what is shown from (left, top) on: the game's own picture, if each of its
  // pixels was shown there as a square of two by two.
  static BITMAP* halved(BITMAP* shown, int left = 0, int top = 0) {
    BITMAP* picture = create_bitmap(640, 480);
    for (int y = 0; y < picture->h; ++y) {
      for (int x = 0; x < picture->w; ++x) {
        putpixel(picture, x, y, getpixel(shown, left + 2 * x, top + 2 * y));
      }
    }
    return picture;
  }
  // Whether what is shown, of `width` x `height`, holds the game's picture doubled at (left, top)
  // with `text` at (x, y) of the picture.
  static bool shows_doubled(BITMAP* shown, int x, int y, const char* text, int width = 1280,
                            int height = 960, int left = 0, int top = 0) {
    if (shown->w != width || shown->h != height) {
      return false;
    }
    BITMAP* picture = halved(shown, left, top);
    const bool found = text_difference(picture, x, y, text, white()).empty();
    destroy_bitmap(picture);
    return found;
  }
  // Pixels of the doubled picture at (left, top) that differ from the top-left pixel of their
  // square of two by two.
  static int unsharp_pixels(BITMAP* shown, int left = 0, int top = 0) {
    int unsharp = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 1280; ++x) {
        unsharp +=
            getpixel(shown, left + x, top + y) != getpixel(shown, left + (x & ~1), top + (y & ~1))
                ? 1
                : 0;
      }
    }
    return unsharp;
  }
};

TEST_F(End_to_end_big_desktop, AtScaleTwoTheWindowIsThePictureDoubled) {
  folder_.write("data/preferences.kro", "volume 0\nscale 2\n");
  const std::string window = start_game();
  ASSERT_FALSE(window.empty()) << "no window named velmo appeared";
  BITMAP* shot =
      capture_until(window, [](BITMAP* picture) { return shows_doubled(picture, 50, 180, "1: "); });
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 960);
  EXPECT_EQ(unsharp_pixels(shot), 0) << "every pixel of the picture is a sharp square";
  BITMAP* picture_shown = halved(shot);
  EXPECT_EQ(text_difference(picture_shown, 50, 160, "Select player by pressing number: ", white()),
            "");
  destroy_bitmap(picture_shown);
  destroy_bitmap(shot);

  tap(window, "1", 0.2);
  destroy_bitmap(capture_until(
      window, [](BITMAP* picture) { return shows_doubled(picture, 50, 420, "ESC -> EXIT"); }));
  x_tool({"xdotool", "keydown", "Escape"});
  const int status = wait_program(game_);
  x_tool({"xdotool", "keyup", "Escape"});
  EXPECT_EQ(status, 0);
}

// Full screen on a desktop without a window manager (as this X server is): the window covers the
// desktop, the picture doubled (the largest whole factor that fits 1920 x 1080) in the middle,
// on black.
TEST_F(End_to_end_big_desktop, FullScreenFillsTheDesktopWithThePictureCentredOnBlack) {
  folder_.write("data/settings.kro", "2\n7\n");
  folder_.write("data/preferences.kro", "volume 0\n");
  const std::string window = start_game();
  ASSERT_FALSE(window.empty()) << "no window named velmo appeared";
  constexpr int left = (1920 - 1280) / 2;
  constexpr int top = (1080 - 960) / 2;
  BITMAP* shot = capture_until(window, [](BITMAP* picture) {
    return shows_doubled(picture, 50, 180, "1: ", 1920, 1080, left, top);
  });
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1920);
  EXPECT_EQ(shot->h, 1080);
  EXPECT_EQ(unsharp_pixels(shot, left, top), 0) << "every pixel of the picture is a sharp square";
  int lit_around = 0;
  for (int y = 0; y < shot->h; ++y) {
    for (int x = 0; x < shot->w; ++x) {
      const bool picture = x >= left && x < left + 1280 && y >= top && y < top + 960;
      lit_around += !picture && getpixel(shot, x, y) != makecol(0, 0, 0) ? 1 : 0;
    }
  }
  EXPECT_EQ(lit_around, 0) << "black around the picture";
  destroy_bitmap(shot);
  tap(window, "1", 0.2);
  destroy_bitmap(capture_until(window, [](BITMAP* picture) {
    return shows_doubled(picture, 50, 420, "ESC -> EXIT", 1920, 1080, left, top);
  }));
  x_tool({"xdotool", "keydown", "Escape"});
  const int status = wait_program(game_);
  x_tool({"xdotool", "keyup", "Escape"});
  EXPECT_EQ(status, 0);
}

TEST_F(End_to_end, WithoutAnXServerTheGameSaysWhatIsMissingAndEndsWithMinusOne) {
  const Command_result run = run_program({VELMO_GAME}, {"DISPLAY="}, folder_.path());
  EXPECT_EQ(run.status, 255) << "exit status -1, not a crash; stderr: " << run.err;
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

}  // namespace
