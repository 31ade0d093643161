// The game in a real window (a private Xvfb), driven with real key presses, beside a real
// velmo-scores, one that never answers and one that answers garbage.

#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/game_window.h"
#include "platform/files/files.h"
#include "support/play_folder.h"
#include "support/tiny_server.h"
#include "support/x_session.h"
#include "support/x_suite.h"
#include "world_table/table_service.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The World table screen's lines, in the window.
constexpr int text_x = 41;
constexpr int title_y = 148 + 10;
constexpr int first_line_y = 148 + 60;
constexpr int own_rank_y = 148 + 197;
constexpr int status_y = 148 + 215;

const char* const waiting_flight = "ACE.2027-01-03_17-09-50_p1_m1.vrp";

class Table_window_test : public X_suite {
 protected:
  // The play folder: profile 1 is ACE, the flights go to `address`, and one waits in the outbox.
  void prepare(const std::string& address) {
    folder.write("data/1.kro", "ACE\n0\n0\n1");
    folder.write("data/preferences.kro", "world_table " + address + "\nsend_flights 1\n");
    fs::create_directories(folder.path() + "/data/outbox");
    folder.write(std::string("data/outbox/") + waiting_flight,
                 committed_bytes("base_completed.vrp"));
  }

  bool start_game() {
    game = std::make_unique<Game_window>(*x, folder.path());
    return game->start({VELMO_GAME}, {"ASAN_OPTIONS=detect_leaks=0", "VELMO_SCORES_URL="},
                       folder.path());
  }

  ::testing::AssertionResult reach_the_menu() {
    return game->tap_until("1", 50, 420, "ESC -> EXIT");
  }

  // From the menu: 9, then W, until the World table screen shows THE BASE.
  ::testing::AssertionResult open_the_world_table() {
    ::testing::AssertionResult high_scores = game->tap_until("9", 50, 400, "W for the world table");
    return high_scores ? game->tap_until("w", text_x, title_y, "WORLD TABLE: THE BASE")
                       : high_scores;
  }

  Play_folder folder;
  std::unique_ptr<Game_window> game;
};

TEST_F(Table_window_test, TheOutboxGoesAtTheStartAndTheWorldTableShowsItAndWatchesItsTopFlight) {
  Table_service table;
  ASSERT_TRUE(table.start());
  prepare(table.address());
  ASSERT_TRUE(start_game()) << "no window of the game's appeared";
  ASSERT_TRUE(reach_the_menu());
  ASSERT_TRUE(wait_until(
      [this] { return folder.read("data/sent.kro") == "2027-01-03_17-09-50_p1_m1.vrp 1\n"; },
      Seconds(30)))
      << "sent while the menu is up";
  EXPECT_FALSE(folder.exists(std::string("data/outbox/") + waiting_flight));

  ASSERT_TRUE(open_the_world_table());
  EXPECT_TRUE(game->comes_up(text_x, first_line_y, " 1. ACE             7900  easy     7"));
  EXPECT_TRUE(game->comes_up(text_x, own_rank_y, "Your rank: 1 of 1"));
  // W: the top flight flies in the window, until ESC.
  ASSERT_TRUE(game->tap_until("w", 0, 460, "rockets: "));
  ASSERT_TRUE(game->tap_until("Escape", text_x, title_y, "WORLD TABLE: THE BASE"));
  EXPECT_TRUE(game->comes_up(text_x, first_line_y, " 1. ACE             7900  easy     7"));
  ASSERT_TRUE(game->tap_until("Return", 50, 160, "HIGH SCORES"));
  ASSERT_TRUE(game->tap_until("Return", 50, 420, "ESC -> EXIT"));
  EXPECT_EQ(game->end_with("Escape"), 0);
  EXPECT_EQ(folder.read("data/1.kro"), "ACE\n0\n0\n1") << "watching changes no player's file";
}

// Whatever the table does, the game's screens go on as ever: the World table screen turns from
// board to board while it is still fetching, every screen on the way takes its keys, and ESC ends
// the game with the calls still unanswered.
TEST_F(Table_window_test, ATableThatNeverAnswersOrAnswersGarbageLeavesEveryScreenAsResponsive) {
  const struct {
    const char* what;
    Tiny_server::Answer answer;
    const char* said;  // the World table's status line, "" while it fetches
  } tables[] = {
      {"never answers", Tiny_server::never_answering(), "Fetching..."},
      {"garbage", Tiny_server::answering("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n{{{{"),
       "It answers as no world table does."},
  };
  for (const auto& kind : tables) {
    SCOPED_TRACE(kind.what);
    Tiny_server table(kind.answer);
    prepare(table.address());
    ASSERT_TRUE(start_game()) << "no window of the game's appeared";
    ASSERT_TRUE(reach_the_menu());
    ASSERT_TRUE(game->tap_until("5", 41, 338, "Press S for sound, window and controls."));
    ASSERT_TRUE(game->tap_until("s", 41, 158, "SETTINGS"));
    ASSERT_TRUE(game->tap_until("Escape", 41, 158, "Press UP ARROW to increase game speed"));
    ASSERT_TRUE(game->tap_until("Escape", 50, 420, "ESC -> EXIT"));
    ASSERT_TRUE(game->tap_until("4", 50, 160, "STEERING:"));
    ASSERT_TRUE(game->tap_until("Return", 50, 420, "ESC -> EXIT"));

    ASSERT_TRUE(open_the_world_table());
    // ISLES shows while the status still says what it said: the screen never waited.
    ASSERT_TRUE(game->tap_until("Right", [&](BITMAP* picture) {
      return shows(picture, text_x, title_y, "WORLD TABLE: ISLES") &&
             shows(picture, text_x, status_y, kind.said);
    }));
    ASSERT_TRUE(game->tap_until("Left", text_x, title_y, "WORLD TABLE: THE BASE"));
    ASSERT_TRUE(game->tap_until("Return", 50, 160, "HIGH SCORES"));
    ASSERT_TRUE(game->tap_until("Return", 50, 420, "ESC -> EXIT"));
    const int unanswered = table.open_connections();
    const Clock::time_point asked = Clock::now();
    EXPECT_EQ(game->end_with("Escape"), 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    std::printf("  %s: ESC to the end of the game %.3f s, with %d calls unanswered\n", kind.what,
                seconds, unanswered);
    if (kind.said[0] == 'F') {
      EXPECT_GE(unanswered, 1) << "the game ended with calls still waiting on the table";
    }
    EXPECT_TRUE(folder.exists(std::string("data/outbox/") + waiting_flight)) << "kept";
    game.reset();
  }
}

}  // namespace
