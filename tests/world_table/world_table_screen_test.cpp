// The World table screen, headless, over a real velmo-scores and over small servers that answer
// as no table should: what it shows of each board and of the player, watching the top flight,
// and names from the network drawn as data.

#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "base/preferences.h"
#include "profiles/high_scores.h"
#include "replay/replay_file.h"
#include "support/game_test.h"
#include "support/look.h"
#include "support/tiny_server.h"
#include "table/world_table_screen.h"
#include "world_table/table_service.h"
#include "world_table/table_steps.h"

namespace {

// The screen's panel is copied to the menu panel at (31, 148); its text stands 10 in.
constexpr int x = 41;
constexpr int title_y = 148 + 10;
constexpr int first_line_y = 148 + 60;
constexpr int own_rank_y = 148 + 197;
constexpr int status_y = 148 + 215;

std::vector<Replay> watched;

class World_table_screen_test : public Game_test {
 protected:
  World_table_screen_test() {
    watched.clear();
    set_flight_watcher([](const Replay& replay) { watched.push_back(replay); });
  }
  ~World_table_screen_test() override {
    set_flight_watcher(nullptr);
    preferences = default_preferences;
  }
  std::function<bool()> showing(int y, const std::string& text) {
    return [this, y, text] { return static_cast<bool>(shows(x, y, text)); };
  }
  static std::function<void(Virtual_keyboard&)> tap(int scancode) {
    return [scancode](Virtual_keyboard& keys) { keys.wait(50).press(scancode, 100); };
  }
  static std::function<void(Virtual_keyboard&)> nothing() {
    return [](Virtual_keyboard&) {};
  }
};

TEST_F(World_table_screen_test, ItShowsEachBoardAndThePlayersRankAndWatchesTheTopFlight) {
  Table_service table;
  ASSERT_TRUE(table.start());
  ASSERT_NE(table.send_verified("ACE", committed_bytes("base_completed.vrp")), 0);
  ASSERT_NE(table.send_verified("BOB", committed_bytes("isles_completed_medal.vrp")), 0);
  preferences.world_table = table.address();

  Table_steps steps(keys);
  steps
      .when(
          "THE BASE's board",
          [this] {
            return shows(x, title_y, "WORLD TABLE: THE BASE") &&
                   shows(x, first_line_y, " 1. ACE             7900  easy     7") &&
                   shows(x, own_rank_y, "Your rank: 1 of 1") && blank(x, status_y, 38);
          },
          tap(KEY_RIGHT))
      .when(
          "ISLES' board",
          [this] {
            return shows(x, title_y, "WORLD TABLE: ISLES") && shows(x, first_line_y, " 1. BOB") &&
                   shows(x, own_rank_y, "ACE is not on this board yet.");
          },
          tap(KEY_LEFT))
      .when("THE BASE again", showing(title_y, "WORLD TABLE: THE BASE"), tap(KEY_W))
      .when(
          "the top flight watched", [] { return !watched.empty(); }, tap(KEY_ENTER));
  world_table_screen("ACE");
  EXPECT_TRUE(steps.all_done());
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(encode_replay(watched[0]), committed_bytes("base_completed.vrp"));
}

// The high-score screen offers the world table only while the preferences name one, and opens it
// with the current player's name.
TEST_F(World_table_screen_test, TheHighScoresOfferItByWOnlyWhileATableIsNamed) {
  Player best[high_score_entries];
  for (Player& entry : best) {
    entry.set_name("---");
  }
  set_world_table_way({world_table_offered, world_table_screen});
  keys.wait(400).press(KEY_W, 100).wait(400);
  look_at(keys, 300, [this] { EXPECT_TRUE(blank(50, 400, 21)); });
  keys.press(KEY_ENTER, 100);
  show_high_scores(best, "ACE");

  Tiny_server table(Tiny_server::never_answering());
  preferences.world_table = table.address();
  keys.wait(400);
  Table_steps steps(keys);
  steps
      .when(
          "the high scores",
          [this] { return static_cast<bool>(shows(50, 400, "W for the world table")); }, tap(KEY_W))
      .when("the world table, fetching", showing(status_y, "Fetching..."), tap(KEY_ENTER))
      .when(
          "the high scores again",
          [this] { return static_cast<bool>(shows(50, 160, "HIGH SCORES")); }, tap(KEY_ENTER));
  show_high_scores(best, "ACE");
  EXPECT_TRUE(steps.all_done());
  // The calls, left behind on the screen, reach the server in their own time.
  const auto asked_for_ace = [&table] {
    for (const std::string& request : table.requests()) {
      if (request.find("GET /api/players/ACE ") != std::string::npos) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(wait_until(asked_for_ace, Seconds(10)));
  set_world_table_way({});
}

// What a server sends is drawn as data with the font's own characters, however it is meant: a
// name that would be a format, bytes beyond ASCII, a name longer than any the table takes.
TEST_F(World_table_screen_test, NamesFromTheNetworkAreDrawnAsTheyAreWithTheFontsCharacters) {
  const std::string board =
      R"({"entries":[{"rank":1,"player":"%s%n%x","score":7900,"id":1,"difficulty":1,"game_speed":7},
                     {"rank":2,"player":"\u00e9\u0001\tX","score":10,"id":2,"difficulty":2,"game_speed":9},
                     {"rank":3,"player":"ABCDEFGHIJKLMNOPQRSTUVWXYZ","score":5,"id":3,"difficulty":3,
                      "game_speed":10}],"count":3,"next":null})";
  Tiny_server table(Tiny_server::json(200, board));
  preferences.world_table = table.address();
  Table_steps steps(keys);
  steps.when(
      "the board as data",
      [this] {
        return shows(x, first_line_y, " 1. %s%n%x          7900  easy     7") &&
               shows(x, first_line_y + 13, " 2. ????X             10  medium   9") &&
               shows(x, first_line_y + 26, " 3. ABCDEFGHIJ...      5  hard    10");
      },
      tap(KEY_ENTER));
  world_table_screen("ACE");
  EXPECT_TRUE(steps.all_done());
}

// The panel is 40 columns wide: what it tells a player without a name, or of a top flight that
// cannot be watched, is read whole there, not cut at its edge.
TEST_F(World_table_screen_test, WhatItTellsOfTheNamelessAndOfAFlightNotFetchedFitsThePanel) {
  const std::string board =
      R"({"entries":[{"rank":1,"player":"ACE","score":7900,"id":1,"difficulty":1,"game_speed":7}],
          "count":1,"next":null})";
  // Every address answers the board, the flight's replay too: what comes for it is no replay.
  Tiny_server table(Tiny_server::json(200, board));
  preferences.world_table = table.address();
  Table_steps steps(keys);
  steps
      .when("the nameless told", showing(own_rank_y, "Set your name (1 in the menu) to rank."),
            tap(KEY_W))
      .when("the flight not fetched", showing(status_y, "No flight: what came is no replay."),
            tap(KEY_ENTER));
  world_table_screen("---");
  EXPECT_TRUE(steps.all_done());
  EXPECT_TRUE(watched.empty());
}

TEST_F(World_table_screen_test, ATableThatCannotBeReachedOrAnswersGarbageIsSaidSo) {
  const struct {
    const char* what;
    Tiny_server::Answer answer;
    const char* said;
  } tables[] = {
      {"garbage", Tiny_server::answering("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n[[[[["),
       "It answers as no world table does."},
      {"not a table", Tiny_server::json(404, R"({"error":"there is nothing at this address"})"),
       "It answers as no world table does."},
      {"no server", nullptr, "The table cannot be reached."},
  };
  for (const auto& kind : tables) {
    SCOPED_TRACE(kind.what);
    int port = 0;
    std::unique_ptr<Tiny_server> table;
    {
      Tiny_server gone(Tiny_server::never_answering());
      port = gone.port();
    }
    if (kind.answer) {
      table = std::make_unique<Tiny_server>(kind.answer);
      port = table->port();
    }
    preferences.world_table = "http://127.0.0.1:" + std::to_string(port);
    Table_steps steps(keys);
    steps.when("said", showing(status_y, kind.said), tap(KEY_W))
        .when("W with nothing to watch", showing(title_y, "WORLD TABLE: THE BASE"), tap(KEY_ENTER));
    keys.wait_until(keys.now());
    world_table_screen("ACE");
    EXPECT_TRUE(steps.all_done());
    EXPECT_TRUE(watched.empty());
  }
}

}  // namespace
