// The game's flights on their way to a real velmo-scores on 127.0.0.1: the whole game headless on
// the virtual clock, from the profile choice through a flight of THE BASE flown to its end by the
// test pilot, its score panel, the report of what the table made of it, and the menu's ESC. The
// table answers in real time, so a pass of a screen that waits for it is given real time, a
// millisecond a pass, up to a deadline.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "base/preferences.h"
#include "platform/files/files.h"
#include "platform/net/http_call.h"
#include "platform/net/http_connection.h"
#include "support/flight_test.h"
#include "support/stderr_pipe.h"
#include "support/tiny_server.h"
#include "table/sent_record.h"
#include "table/table_sender.h"
#include "world_table/table_service.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Where the report writes its first lines, in the score panel's box.
constexpr int report_x = 120;
constexpr int report_y = 170;

class Table_flight_test : public Flight_test {
 protected:
  Table_flight_test() {
    forget_table_sends();
    folder.write("data/1.kro", "ACE\n0\n0\n1");
    preferences.send_flights = true;
    pilot = true;
    auto flights = keys.on_poll;
    keys.on_poll = [this, flights] {
      flights();
      if (waiting_for && waiting_for()) {
        if (Clock::now() > deadline) {
          ADD_FAILURE() << "the table's answer did not come";
          waiting_for = [] { return false; };
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
      look_at_the_report();
    };
  }
  ~Table_flight_test() override {
    forget_table_sends();
    preferences = default_preferences;
  }

  // Profile 1, START GAME, THE BASE: the pilot flies it to its end and its score panel closes.
  void fly_the_base() {
    keys.press(KEY_1, 300).wait(700).press(KEY_3, 100).wait(200).press(KEY_1, 100);
  }

  // The report, once it shows `lines` (each on its line, or "" for any), is closed with ENTER,
  // and the menu a second later with ESC. While it shows something else, the table is waited for.
  void expect_report(std::vector<std::string> lines) {
    report_lines = std::move(lines);
    deadline = Clock::now() + std::chrono::seconds(30);
  }

  // Gives the table real time while `waiting` holds, up to 30 s, then ESC ends the menu (once it
  // is up).
  void wait_in_the_menu(std::function<bool()> waiting) {
    deadline = Clock::now() + std::chrono::seconds(30);
    waiting_for = [this, waiting, done = false]() mutable {
      // In the menu, once the table is done.
      if (done || waiting() || !shows(50, 420, "ESC -> EXIT")) {
        return !done;
      }
      done = true;
      keys.wait_until(keys.now() + 300).press(KEY_ESC, 100);
      return false;
    };
  }

  std::vector<std::string> outbox() const {
    return regular_files_in(folder.path() + "/data/outbox");
  }
  std::string replay_name() const {
    const std::vector<std::string> names = regular_files_in(folder.path() + "/data/replays");
    return names.size() == 1 ? names[0] : "";
  }

  std::vector<std::string> report_lines;
  bool report_seen = false;
  // The texts the report showed before its last, in order, each once.
  std::vector<std::string> seen_before;
  std::function<bool()> waiting_for;
  Clock::time_point deadline;
  // A table that holds the flight's call without answering: once it has the call, the calls'
  // clock is moved past its deadline rather than waited for.
  const Tiny_server* holding = nullptr;

 private:
  void look_at_the_report() {
    if (report_lines.empty() || report_seen || !shows(150, 140, "WORLD TABLE")) {
      return;
    }
    bool all = true;
    for (size_t l = 0; l < report_lines.size(); ++l) {
      all = all && (report_lines[l].empty() ||
                    shows(report_x, report_y + 20 * static_cast<int>(l), report_lines[l]));
    }
    if (all) {
      report_seen = true;
      keys.wait_until(keys.now() + 300).press(KEY_ENTER, 100);
      keys.wait(1000).press(KEY_ESC, 100);
      return;
    }
    if (holding != nullptr && holding->open_connections() > 0) {
      holding = nullptr;
      skip_http_clock(std::chrono::seconds(answer_seconds));
    }
    for (const char* before : {"THE BASE, easy: sending..."}) {
      if (shows(report_x, report_y, before) &&
          (seen_before.empty() || seen_before.back() != before)) {
        seen_before.push_back(before);
      }
    }
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the report did not come to what was expected";
      report_seen = true;
      keys.wait_until(keys.now() + 300).press(KEY_ENTER, 100);
      keys.wait(1000).press(KEY_ESC, 100);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

nlohmann::json json_of(const Service_answer& answer) {
  return nlohmann::json::parse(answer.body, nullptr, false);
}

TEST_F(Table_flight_test, ACompletedFlightIsSentItsRankShownAndTheTableListsIt) {
  Table_service table;
  ASSERT_TRUE(table.start());
  preferences.world_table = table.address();
  fly_the_base();
  expect_report({"THE BASE, easy: verified, rank 1 of 1"});
  EXPECT_EQ(run_game(), 0);
  EXPECT_TRUE(report_seen);
  ASSERT_FALSE(log.score_screens.empty()) << "the flight was completed";

  const nlohmann::json board = json_of(table.service().get("/api/table?mission=1"));
  ASSERT_TRUE(board.is_object());
  ASSERT_EQ(board["entries"].size(), 1u);
  EXPECT_EQ(board["entries"][0]["player"], "ACE");
  const int64_t id = board["entries"][0]["id"].get<int64_t>();
  ASSERT_FALSE(replay_name().empty());
  EXPECT_EQ(folder.read(sent_record_file), replay_name() + " " + std::to_string(id) + "\n");
  EXPECT_TRUE(outbox().empty()) << "the table has it";
  EXPECT_EQ(table.service().get("/api/flights/" + std::to_string(id) + "/replay").body,
            folder.read("data/replays/" + replay_name()))
      << "the replay as it was recorded";
}

TEST_F(Table_flight_test, AFlightTheTableCannotTakeWaitsInTheOutboxAndGoesAtTheNextStart) {
  Table_service table;
  ASSERT_TRUE(table.start());
  const int port = table.port();
  table.stop();
  preferences.world_table = "http://127.0.0.1:" + std::to_string(port);
  fly_the_base();
  expect_report({"Not sent: the table cannot be reached.", "It is kept and sent later."});
  EXPECT_EQ(run_game(), 0);
  EXPECT_TRUE(report_seen);
  ASSERT_FALSE(replay_name().empty());
  ASSERT_EQ(outbox(), std::vector<std::string>{"ACE." + replay_name()});
  EXPECT_EQ(folder.read("data/outbox/ACE." + replay_name()),
            folder.read("data/replays/" + replay_name()))
      << "the replay's bytes, whole";
  EXPECT_FALSE(folder.exists(sent_record_file));

  // The next start, with the table there again: the flight goes while the menu is up.
  ASSERT_TRUE(table.start(port));
  forget_table_sends();
  report_lines.clear();
  keys.wait_until(keys.now() + 500).press(KEY_1, 300);
  wait_in_the_menu([this] { return !outbox().empty() || table_busy(); });
  EXPECT_EQ(run_game(), 0);
  EXPECT_TRUE(outbox().empty());
  const std::vector<Sent_flight> sent = read_sent_record();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].replay, replay_name());
  EXPECT_EQ(table.service().final_state(sent[0].id), "verified");
}

// The flight a table has already, under another name, leaves the outbox as the table's; the
// record keeps the id the table gave it.
TEST_F(Table_flight_test, AFlightTheTableHasAlreadyLeavesTheOutboxWithALine) {
  Table_service table;
  ASSERT_TRUE(table.start());
  const int64_t id = table.send_verified("BOB", committed_bytes("base_completed.vrp"));
  ASSERT_NE(id, 0);
  fs::create_directories(folder.path() + "/data/outbox");
  folder.write("data/outbox/ACE.2027-01-03_17-09-50_p1_m1.vrp",
               committed_bytes("base_completed.vrp"));
  preferences.world_table = table.address();
  keys.wait(500).press(KEY_1, 300);
  wait_in_the_menu([this] { return !outbox().empty() || table_busy(); });
  Stderr_pipe errors;
  EXPECT_EQ(run_game(), 0);
  const std::string said = errors.text();
  EXPECT_NE(said.find("the world table has ACE.2027-01-03_17-09-50_p1_m1.vrp already, as flight " +
                      std::to_string(id) + "; it leaves the outbox"),
            std::string::npos)
      << said;
  EXPECT_EQ(folder.read(sent_record_file),
            "2027-01-03_17-09-50_p1_m1.vrp " + std::to_string(id) + "\n");
}

// A table that takes the flight and never answers, and one that answers garbage: the report says
// the flight is kept, once its call has given up, and the game goes on to the menu and its end.
TEST_F(Table_flight_test, ATableThatNeverAnswersOrAnswersGarbageKeepsTheFlight) {
  const struct {
    const char* what;
    Tiny_server::Answer answer;
    bool sending_first;
  } tables[] = {
      {"never answers", Tiny_server::never_answering(), true},
      {"garbage",
       Tiny_server::answering("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n\x01\x02%s%n"), false},
  };
  for (const auto& kind : tables) {
    SCOPED_TRACE(kind.what);
    forget_table_sends();
    report_seen = false;
    seen_before.clear();
    folder.remove("data/1.kro");
    folder.write("data/1.kro", "ACE\n0\n0\n1");
    Tiny_server table(kind.answer);
    preferences.world_table = table.address();
    holding = kind.sending_first ? &table : nullptr;
    keys.wait_until(keys.now() + 500);
    fly_the_base();
    expect_report({"Not sent: the table cannot be reached.", "It is kept and sent later."});
    EXPECT_EQ(run_game(), 0);
    EXPECT_TRUE(report_seen);
    if (kind.sending_first) {
      EXPECT_EQ(seen_before, std::vector<std::string>{"THE BASE, easy: sending..."});
    }
    EXPECT_FALSE(outbox().empty());
    EXPECT_FALSE(folder.exists(sent_record_file));
  }
}

}  // namespace
