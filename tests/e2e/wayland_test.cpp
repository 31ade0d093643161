// The game on a Wayland desktop: weston, shown in a window of a private X server (it has a seat
// there, so keys typed into its window reach the game), with no GPU and no renderer named.

#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>
#include <csignal>

#include "e2e/game_window.h"
#include "platform/files/files.h"
#include "support/play_folder.h"
#include "support/x_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int desktop_width = 1024;
constexpr int desktop_height = 768;

// weston on the X server, with a runtime folder of its own.
class Weston {
 public:
  explicit Weston(const X_session& x) {
    std::string pattern = (fs::temp_directory_path() / "velmo-wayland-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      return;
    }
    runtime_ = pattern;  // mkdtemp makes it 0700, as a runtime folder must be
    server_ = start_program({"weston", "--backend=x11-backend.so", "--use-pixman",
                             "--socket=" + socket_, "--width=" + std::to_string(desktop_width),
                             "--height=" + std::to_string(desktop_height), "--log=" + log()},
                            {"DISPLAY=" + x.display(), "XDG_RUNTIME_DIR=" + runtime_}, "");
    // Ready once its socket is there; its window on the X server is found by its class.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server_ > 0 && !fs::exists(runtime_ + "/" + socket_) &&
           std::chrono::steady_clock::now() < give_up) {
      usleep(20000);
    }
    const Command_result found = run_program(
        {"timeout", "30", "xdotool", "search", "--sync", "--class", "^Weston Compositor$"},
        {"DISPLAY=" + x.display()});
    std::istringstream lines(found.out);
    lines >> window_;
  }
  ~Weston() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      if (wait_program_for(server_, 10) == timed_out) {
        ADD_FAILURE() << "weston did not end";
      }
    }
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }
  Weston(const Weston&) = delete;
  Weston& operator=(const Weston&) = delete;

  bool ok() const { return server_ > 0 && !window_.empty(); }
  const std::string& window() const { return window_; }
  // The environment of a program on this desktop alone: no X server to fall back on.
  std::vector<std::string> environment() const {
    return {
        "XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=" + socket_, "DISPLAY=",
        "SDL_VIDEODRIVER=wayland",     "SDL_RENDER_DRIVER=",         "ASAN_OPTIONS=detect_leaks=0"};
  }
  std::string log() const { return runtime_ + "/weston.log"; }

 private:
  std::string runtime_;
  std::string socket_ = "velmo-test";
  std::string window_;
  int server_ = -1;
};

// Where the menu picture, `menu`, stands in `shown`: its corners and middle where they are.
bool find_picture(BITMAP* shown, BITMAP* menu, int& left, int& top) {
  const int points[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 20}, {600, 300}};
  for (int y = 0; y + 480 <= shown->h; ++y) {
    for (int x = 0; x + 640 <= shown->w; ++x) {
      bool all = true;
      for (const auto& p : points) {
        all = all && getpixel(shown, x + p[0], y + p[1]) == getpixel(menu, p[0], p[1]);
        if (!all) {
          break;
        }
      }
      if (all) {
        left = x;
        top = y;
        return true;
      }
    }
  }
  return false;
}

class Wayland_desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    weston = std::make_unique<Weston>(x);
    ASSERT_TRUE(weston->ok()) << "weston did not start";
    menu = load_bmp((folder.path() + "/data/menu.bmp").c_str(), nullptr);
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    game.reset();  // before the desktop it is on
    weston.reset();
    if (menu != nullptr) {
      destroy_bitmap(menu);
    }
  }

  // Starts the game on the desktop, its stderr kept in the play folder, and finds its picture.
  ::testing::AssertionResult start_game() {
    game = std::make_unique<Game_window>(x, folder.path());
    if (!game->start_inside(weston->window(), {"sh", "-c", "exec \"$0\" 2>stderr.txt", VELMO_GAME},
                            weston->environment(), folder.path())) {
      return ::testing::AssertionFailure() << "the game did not start";
    }
    BITMAP* shot = game->capture_until([&](BITMAP* shown) {
      int left = 0;
      int top = 0;
      return find_picture(shown, menu, left, top);
    });
    if (shot == nullptr || !find_picture(shot, menu, left, top)) {
      if (shot != nullptr) {
        destroy_bitmap(shot);
      }
      return ::testing::AssertionFailure() << "the game's picture never showed on the desktop";
    }
    destroy_bitmap(shot);
    game->set_origin(left, top);
    return ::testing::AssertionSuccess();
  }

  // Every line the game wrote on stderr is one of its own: nothing from a library that a player
  // would take for an error.
  void expect_only_own_lines() {
    std::istringstream lines(folder.read("stderr.txt"));
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("velmo: ", 0), 0u) << line;
    }
  }

  X_session x{"1280x1024x24"};
  Play_folder folder;
  std::unique_ptr<Weston> weston;
  std::unique_ptr<Game_window> game;
  BITMAP* menu = nullptr;
  int left = -1;
  int top = -1;
};

TEST_F(Wayland_desktop, TheWindowShowsTakesKeysFliesAndEndsWithEsc) {
  folder.write("data/1.kro", "ACE\n700\n0\n2");
  ASSERT_TRUE(start_game());
  ASSERT_TRUE(game->comes_up(50, 180, "1: ACE"));
  ASSERT_TRUE(game->tap_until("1", 50, 420, "ESC -> EXIT"));
  ASSERT_TRUE(game->tap_until("3", 50, 180, "1. THE BASE."));
  ASSERT_TRUE(game->hold_until("1", 0, 460, "rockets: 30, bullets: 300, blasts: 10"));
  ASSERT_TRUE(game->hold_until("Escape", 250, 240, "PAUSED, QUIT? (Y/N)"));
  ASSERT_TRUE(game->hold_until("y", 50, 420, "ESC -> EXIT"));
  EXPECT_EQ(game->end_with("Escape"), 0);
  EXPECT_EQ(folder.read("data/high_scores.kro").substr(0, 8), "ACE\n700\n");
  expect_only_own_lines();
}

TEST_F(Wayland_desktop, FullScreenCentresThePictureOnBlack) {
  folder.write("data/settings.kro", "2\n7\n");
  ASSERT_TRUE(start_game());
  EXPECT_EQ(left, (desktop_width - 640) / 2);
  EXPECT_EQ(top, (desktop_height - 480) / 2);
  BITMAP* shot = game->capture_until([](BITMAP*) { return true; });
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, desktop_width);
  int lit_around = 0;
  for (int y = 0; y < shot->h; ++y) {
    for (int x = 0; x < shot->w; ++x) {
      const bool picture = x >= left && x < left + 640 && y >= top && y < top + 480;
      lit_around += !picture && getpixel(shot, x, y) != makecol(0, 0, 0) ? 1 : 0;
    }
  }
  destroy_bitmap(shot);
  EXPECT_EQ(lit_around, 0) << "the whole desktop is the game's, black around the picture";
  ASSERT_TRUE(game->tap_until("1", 50, 420, "ESC -> EXIT"));
  EXPECT_EQ(game->end_with("Escape"), 0);
  expect_only_own_lines();
}

// The compositor goes away in the middle of a flight: SDL tells of it as of a request to quit,
// and the game ends as its close button ends it, with the flight saved.
TEST_F(Wayland_desktop, TheDesktopGoneInAFlightEndsTheGameAsItsCloseButtonDoes) {
  folder.write("data/1.kro", "ACE\n700\n0\n2");
  ASSERT_TRUE(start_game());
  ASSERT_TRUE(game->comes_up(50, 180, "1: ACE"));
  ASSERT_TRUE(game->tap_until("1", 50, 420, "ESC -> EXIT"));
  ASSERT_TRUE(game->tap_until("3", 50, 180, "1. THE BASE."));
  ASSERT_TRUE(game->hold_until("1", 0, 460, "rockets: 30, bullets: 300, blasts: 10"));
  weston.reset();
  EXPECT_EQ(game->wait_exit(), 0);
  EXPECT_EQ(folder.read("data/1.kro"), "ACE\n700\n0\n2") << "saved";
  EXPECT_EQ(folder.read("data/high_scores.kro").substr(0, 8), "ACE\n700\n");
  EXPECT_FALSE(regular_files_in(folder.path() + "/data/replays").empty()) << "recorded";
  expect_only_own_lines();
}

}  // namespace
