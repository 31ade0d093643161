#include <gtest/gtest.h>

#include <allegro.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "e2e/game_window.h"
#include "platform/files/files.h"
#include "platform/input/controls.h"
#include "support/play_folder.h"
#include "support/screen_text.h"
#include "support/x_session.h"
#include "support/x_suite.h"
#include "ui/text.h"

namespace {

class End_to_end : public X_suite {
 protected:
  // Starts the game in the play folder, on `server` (the suite's own when null), with
  // `environment` added and its stderr to `err_fd` when that is not -1; false when its window did
  // not come up.
  bool start_game(std::vector<std::string> environment = {}, int err_fd = -1,
                  const X_session* server = nullptr) {
    game_ = std::make_unique<Game_window>(server != nullptr ? *server : *x, folder_.path());
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    return game_->start({VELMO_GAME}, environment, folder_.path(), err_fd);
  }

  // From the profile choice (whose first line shows `first_profile`) to the menu, with profile 1.
  ::testing::AssertionResult reach_the_menu(const std::string& first_profile = "1: ") {
    ::testing::AssertionResult listed = game_->comes_up(50, 180, first_profile);
    if (!listed) {
      return listed;
    }
    return game_->tap_until("1", 50, 420, "ESC -> EXIT");
  }

  // START GAME and THE BASE, until its status line shows.
  ::testing::AssertionResult fly_the_base(const std::string& status_line) {
    ::testing::AssertionResult chosen = game_->tap_until("3", 50, 180, "1. THE BASE.");
    if (!chosen) {
      return chosen;
    }
    return game_->hold_until("1", 0, 460, status_line);
  }

  // ESC pauses the flight, held until the prompt shows, and Y, held from before the prompt
  // reads it until the menu is back, abandons it. Then ESC in the menu ends the game: returns
  // its exit status, or -1 when a screen on the way did not come.
  int abandon_and_quit() {
    if (!pause_the_flight() || !game_->hold_until("y", 50, 420, "ESC -> EXIT")) {
      return -1;
    }
    return game_->end_with("Escape");
  }

  ::testing::AssertionResult pause_the_flight() {
    return game_->hold_until("Escape", 250, 240, "PAUSED, QUIT? (Y/N)");
  }

  // What a flight abandoned with a profile of "ACE\n700\n0\n2" leaves: the profile saved with no
  // new score, the high-score table, and the flight's replay.
  void expect_the_flight_kept() const {
    EXPECT_EQ(folder_.read("data/1.kro"), "ACE\n700\n0\n2") << "saved";
    EXPECT_EQ(folder_.read("data/high_scores.kro").substr(0, 8), "ACE\n700\n");
    EXPECT_FALSE(regular_files_in(folder_.path() + "/data/replays").empty()) << "recorded";
  }

  Play_folder folder_;
  // A test's own X server, for a test that takes the server away.
  std::unique_ptr<X_session> own_x_;
  // Declared after the folder and the server, so that the game is ended before they go.
  std::unique_ptr<Game_window> game_;
};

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
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";

  // The menu opens on the choice of a profile.
  BITMAP* choice =
      game_->capture_until([](BITMAP* picture) { return shows(picture, 50, 180, "1: "); });
  ASSERT_NE(choice, nullptr) << "the window could not be captured";
  EXPECT_EQ(text_difference(choice, 50, 160, "Select player by pressing number: ", white()), "");
  destroy_bitmap(choice);
  ASSERT_TRUE(game_->tap_until("1", 50, 420, "ESC -> EXIT"));
  BITMAP* shot =
      game_->capture_until([](BITMAP* picture) { return shows(picture, 50, 420, "ESC -> EXIT"); });
  ASSERT_NE(shot, nullptr) << "the window could not be captured";
  EXPECT_EQ(shot->w, 640);
  EXPECT_EQ(shot->h, 480);
  for (const auto& line : menu_lines) {
    EXPECT_EQ(text_difference(shot, 50, line.y, line.text, white()), "");
  }
  destroy_bitmap(shot);

  EXPECT_EQ(game_->end_with("Escape"), 0);
  EXPECT_FALSE(folder_.exists("data/settings.kro")) << "start-up must not write the settings";
  EXPECT_FALSE(folder_.exists("data/1.kro")) << "choosing a profile writes nothing";
}

// A short flight in the real window: the mission flies with its status line, ESC pauses it and
// Y abandons it, and the profile is saved.
TEST_F(End_to_end, MissionFliesAndIsAbandonedFromThePausePrompt) {
  folder_.write("data/1.kro", "ACE\n700\n0\n2");
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  ASSERT_TRUE(reach_the_menu("1: ACE"));
  ASSERT_TRUE(fly_the_base("rockets: 30, bullets: 300, blasts: 10"))
      << "the status line of a flight at difficulty 2";
  ASSERT_TRUE(pause_the_flight());
  ASSERT_TRUE(game_->hold_until("y", 50, 160, "Current player: 1. ACE")) << "back in the menu";
  EXPECT_EQ(game_->end_with("Escape"), 0);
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
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  ASSERT_TRUE(reach_the_menu());
  ASSERT_TRUE(game_->tap_until("5", 41, 338, "Press S for sound, window and controls."));
  ASSERT_TRUE(game_->tap_until("s", 41, 158, "SETTINGS"));
  ASSERT_TRUE(game_->choose_row(41, 223, 6, 5)) << "the controls, the last line";
  ASSERT_TRUE(game_->tap_until("Return", 41, 158, "CONTROLS"));
  ASSERT_TRUE(game_->choose_row(41, 238, action_count, action_rocket));
  ASSERT_TRUE(game_->tap_until("Return", 41, 393, "Press a key or a button for Rocket."));
  ASSERT_TRUE(game_->tap_until("k", 41, 393, "Rocket is K."));
  for (const char* screen_line : {"SETTINGS", "Press UP ARROW to increase game speed"}) {
    ASSERT_TRUE(game_->tap_until("Escape", 41, 158, screen_line));
  }
  ASSERT_TRUE(game_->tap_until("Escape", 50, 420, "ESC -> EXIT"));

  ASSERT_TRUE(fly_the_base("rockets: 40, bullets: 400, blasts: 15"));
  EXPECT_TRUE(game_->hold_until("k", 0, 460, "rockets: 3")) << "K launched rockets";
  EXPECT_EQ(abandon_and_quit(), 0);
  EXPECT_NE(folder_.read("data/preferences.kro").find("\nkey_rocket K\n"), std::string::npos)
      << "kept for the next start";
}

// Another window takes the focus in the middle of a flight: the flight pauses at once, and N flies
// on once the player is back.
TEST_F(End_to_end, FlightPausesWhenAnotherWindowTakesTheFocus) {
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  ASSERT_TRUE(reach_the_menu());
  ASSERT_TRUE(fly_the_base("rockets: 40, bullets: 400, blasts: 15"));

  // A second game, in a folder of its own, opens its window and takes the focus.
  Play_folder elsewhere;
  Game_window other(*x, elsewhere.path());
  ASSERT_TRUE(other.start({VELMO_GAME}, {"ASAN_OPTIONS=detect_leaks=0"}, elsewhere.path()))
      << "the second game's window did not come up";
  other.x_tool({"xdotool", "windowmove", other.id(), "700", "0"});
  other.x_tool({"xdotool", "windowfocus", "--sync", other.id()});
  EXPECT_TRUE(game_->comes_up(250, 240, "PAUSED, QUIT? (Y/N)"));
  kill(other.pid(), SIGTERM);
  EXPECT_EQ(other.wait_exit(), 0) << "the second game ends from its profile choice";

  // N is held once the window has the focus back, until the prompt is gone.
  game_->x_tool({"xdotool", "windowfocus", "--sync", game_->id()});
  game_->x_tool({"xdotool", "keydown", "--window", game_->id(), "n"});
  BITMAP* flying = game_->capture_until(
      [](BITMAP* picture) { return !shows(picture, 250, 240, "PAUSED, QUIT? (Y/N)"); });
  game_->x_tool({"xdotool", "keyup", "--window", game_->id(), "n"});
  ASSERT_NE(flying, nullptr);
  EXPECT_FALSE(shows(flying, 250, 240, "PAUSED, QUIT? (Y/N)")) << "N flew on";
  destroy_bitmap(flying);
  EXPECT_EQ(abandon_and_quit(), 0);
}

// Another program destroys the window outright in the middle of a flight (not a click on its close
// button, which asks the game): the game ends as the close button ends it, and saves what it
// saves then, the flight's replay included.
TEST_F(End_to_end, AWindowDestroyedFromOutsideEndsTheGameAsItsCloseButtonDoes) {
  folder_.write("data/1.kro", "ACE\n700\n0\n2");
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  ASSERT_TRUE(reach_the_menu("1: ACE"));
  ASSERT_TRUE(fly_the_base("rockets: 30, bullets: 300, blasts: 10"));
  game_->x_tool({"xdotool", "windowclose", game_->id()});
  EXPECT_EQ(game_->wait_exit(), 0) << "ended, not stopped by an X error";
  expect_the_flight_kept();
}

// The X server goes away in the middle of a flight (the desktop ended, the server crashed): the
// game ends as its close button ends it, with the flight saved, and asks the lost display
// nothing more (Xlib would end it at once, unsaved, or crash at a later request).
TEST_F(End_to_end, TheDisplayLostInAFlightEndsTheGameAsItsCloseButtonDoes) {
  own_x_ = std::make_unique<X_session>();
  ASSERT_TRUE(own_x_->ok()) << "Xvfb did not start";
  folder_.write("data/1.kro", "ACE\n700\n0\n2");
  ASSERT_TRUE(start_game({}, -1, own_x_.get())) << "no window of the game's appeared";
  ASSERT_TRUE(reach_the_menu("1: ACE"));
  ASSERT_TRUE(fly_the_base("rockets: 30, bullets: 300, blasts: 10"));
  own_x_->end_server();
  EXPECT_EQ(game_->wait_exit(), 0) << "ended as by the close button, not by Xlib";
  expect_the_flight_kept();
}

// The game's stderr is a pipe nobody reads any more (`velmo 2>&1 | head -1`, a terminal's reader
// gone): its lines are lost, the game is not. Given no sound device, it says so at the start.
TEST_F(End_to_end, AClosedPipeForStderrEndsNothing) {
  int err[2];
  ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
  close(err[0]);
  folder_.write("data/1.kro", "ACE\n700\n0\n2");
  const bool started = start_game({"SDL_AUDIODRIVER=none"}, err[1]);
  close(err[1]);
  ASSERT_TRUE(started) << "no window of the game's appeared";
  ASSERT_TRUE(reach_the_menu("1: ACE"));
  ASSERT_TRUE(fly_the_base("rockets: 30, bullets: 300, blasts: 10"));
  EXPECT_EQ(abandon_and_quit(), 0);
  expect_the_flight_kept();
}

// A desktop of 1920 x 1080, where a 640 x 480 window is a stamp.
class End_to_end_big_desktop : public End_to_end {
 protected:
  static void SetUpTestSuite() { start_server("1920x1080x24"); }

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
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  BITMAP* shot =
      game_->capture_until([](BITMAP* picture) { return shows_doubled(picture, 50, 180, "1: "); });
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 960);
  EXPECT_EQ(unsharp_pixels(shot), 0) << "every pixel of the picture is a sharp square";
  BITMAP* picture_shown = halved(shot);
  EXPECT_EQ(text_difference(picture_shown, 50, 160, "Select player by pressing number: ", white()),
            "");
  destroy_bitmap(picture_shown);
  destroy_bitmap(shot);

  EXPECT_TRUE(game_->tap_until(
      "1", [](BITMAP* picture) { return shows_doubled(picture, 50, 420, "ESC -> EXIT"); }));
  EXPECT_EQ(game_->end_with("Escape"), 0);
}

// Full screen on a desktop without a window manager (as this X server is): the window covers the
// desktop, the picture doubled (the largest whole factor that fits 1920 x 1080) in the middle,
// on black.
TEST_F(End_to_end_big_desktop, FullScreenFillsTheDesktopWithThePictureCentredOnBlack) {
  folder_.write("data/settings.kro", "2\n7\n");
  folder_.write("data/preferences.kro", "volume 0\n");
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  constexpr int left = (1920 - 1280) / 2;
  constexpr int top = (1080 - 960) / 2;
  BITMAP* shot = game_->capture_until([](BITMAP* picture) {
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
  EXPECT_TRUE(game_->tap_until("1", [](BITMAP* picture) {
    return shows_doubled(picture, 50, 420, "ESC -> EXIT", 1920, 1080, left, top);
  }));
  EXPECT_EQ(game_->end_with("Escape"), 0);
}

TEST_F(End_to_end, WithoutAnXServerTheGameSaysWhatIsMissingAndEndsWithMinusOne) {
  const Command_result run = run_program({VELMO_GAME}, {"DISPLAY="}, folder_.path());
  EXPECT_EQ(run.status, 255) << "exit status -1, not a crash; stderr: " << run.err;
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

}  // namespace
