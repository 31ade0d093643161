// The flights of the outbox as the table's answers take them: out of the outbox and into the
// record when the table has them, out with a line on stderr when it refuses them for good, kept
// for later otherwise. The table is a small server of the test's own, answering each case.

#include "table/table_sender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "base/preferences.h"
#include "support/play_folder.h"
#include "support/stderr_pipe.h"
#include "support/tiny_server.h"
#include "table/outbox.h"
#include "table/sent_record.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string committed_replay() {
  std::ifstream file(VELMO_SOURCE_DIR "/tests/replays/base_completed.vrp", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

const char* const waiting_flight = "ACE.2027-01-02_10-00-00_p1_m1.vrp";

class Table_sender_test : public ::testing::Test {
 protected:
  Table_sender_test() {
    forget_table_sends();
    preferences = default_preferences;
    std::filesystem::create_directories(folder.path() + "/data/outbox");
    folder.write(std::string("data/outbox/") + waiting_flight, committed_replay());
  }
  ~Table_sender_test() override {
    forget_table_sends();
    preferences = default_preferences;
  }
  // Tends the sends as every screen's pass does, until nothing is on its way (or 15 s).
  static bool tend_until_idle() {
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    tend_table();
    while (table_busy()) {
      if (Clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      tend_table();
    }
    return true;
  }
  Play_folder folder;
};

TEST_F(Table_sender_test, EachAnswerTakesTheFlightOutOrKeepsIt) {
  const struct {
    const char* what;
    int status;
    const char* body;
    bool kept;
    const char* recorded;  // the line of the record; "" for none
    const char* said;      // part of the line on stderr; "" for none
  } cases[] = {
      {"taken", 202, R"({"id":7,"state":"queued"})", false, "2027-01-02_10-00-00_p1_m1.vrp 7\n",
       ""},
      {"there already", 409, R"({"error":"sent already","id":3})", false,
       "2027-01-02_10-00-00_p1_m1.vrp 3\n",
       "has ACE.2027-01-02_10-00-00_p1_m1.vrp already, as flight 3"},
      {"refused", 400, R"({"error":"a replay of another format\u0007"})", false, "",
       "refused ACE.2027-01-02_10-00-00_p1_m1.vrp (400: a replay of another format?); it leaves"},
      {"too large", 413, R"({"error":"a flight is at most 64 KiB"})", false, "", "refused"},
      {"too many", 429, R"({"error":"try again in 30 s"})", true, "", ""},
      {"failing", 500, R"({"error":"the service failed"})", true, "", ""},
      {"taken, but no id", 202, "garbage", true, "", ""},
      {"no JSON at all", 200, "<html>", true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    forget_table_sends();
    folder.remove(sent_record_file);
    folder.write(std::string("data/outbox/") + waiting_flight, committed_replay());
    Tiny_server table(Tiny_server::json(c.status, c.body));
    preferences.world_table = table.address();
    preferences.send_flights = true;
    Stderr_pipe errors;
    send_the_outbox();
    ASSERT_TRUE(tend_until_idle());
    const std::string said = errors.text();
    EXPECT_EQ(folder.exists(std::string("data/outbox/") + waiting_flight), c.kept);
    EXPECT_EQ(folder.read(sent_record_file), c.recorded);
    if (c.said[0] != '\0') {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    ASSERT_EQ(table.requests().size(), 1u);
    EXPECT_EQ(table.requests()[0].rfind("POST /api/flights?player=ACE HTTP/1.1\r\n", 0), 0u);
  }
}

TEST_F(Table_sender_test, NothingIsSentUnlessThePlayerSaidYesAndNamedATable) {
  Tiny_server table(Tiny_server::json(202, R"({"id":7})"));
  for (const bool send : {false, true}) {
    preferences.send_flights = send;
    preferences.world_table = send ? "" : table.address();
    send_the_outbox();
    tend_until_idle();
    EXPECT_FALSE(send_flown("ACE", VELMO_SOURCE_DIR "/tests/replays/base_completed.vrp"));
  }
  EXPECT_TRUE(table.requests().empty());
  EXPECT_TRUE(folder.exists(std::string("data/outbox/") + waiting_flight));
}

TEST_F(Table_sender_test, AFlightOfAPlayerWithoutANameTheTableTakesIsNotSent) {
  Tiny_server table(Tiny_server::json(202, R"({"id":7})"));
  preferences.world_table = table.address();
  preferences.send_flights = true;
  EXPECT_TRUE(send_flown("---", VELMO_SOURCE_DIR "/tests/replays/base_completed.vrp"));
  EXPECT_EQ(flown_report().stage, Flight_report::Stage::no_name);
  EXPECT_FALSE(send_flown("ACE", VELMO_SOURCE_DIR "/tests/replays/base_failed.vrp"))
      << "only a completed flight goes";
  EXPECT_EQ(flown_report().stage, Flight_report::Stage::no_name) << "the report as it was";
  tend_until_idle();
  EXPECT_TRUE(table.requests().empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() + "/data/outbox"),
                          std::filesystem::directory_iterator()),
            1)
      << "the flight waiting there, alone";
}

// A flight flown while the one before is still on its way takes the report over: the answer for
// the one before is not taken for its.
TEST_F(Table_sender_test, TheReportFollowsTheFlightFlownLast) {
  std::atomic<int> ids{0};
  Tiny_server table([&ids](Tiny_server::Connection& connection) {
    if (connection.request.rfind("POST ", 0) != 0) {
      return;  // the verdict is not asked for here
    }
    const std::string body = "{\"id\":" + std::to_string(++ids) + "}";
    connection.send("HTTP/1.1 202 Accepted\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n\r\n" + body);
  });
  folder.remove(std::string("data/outbox/") + waiting_flight);
  std::filesystem::create_directories(folder.path() + "/data/replays");
  for (const char* name : {"data/replays/first.vrp", "data/replays/second.vrp"}) {
    folder.write(name, committed_replay());
  }
  preferences.world_table = table.address();
  preferences.send_flights = true;
  ASSERT_TRUE(send_flown("ACE", "data/replays/first.vrp"));
  ASSERT_TRUE(send_flown("ACE", "data/replays/second.vrp"));
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (flown_report().stage == Flight_report::Stage::sending && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    tend_table();
  }
  EXPECT_EQ(flown_report().stage, Flight_report::Stage::queued);
  EXPECT_EQ(flown_report().id, 2) << "the second flight's";
  EXPECT_EQ(folder.read(sent_record_file), "first.vrp 1\nsecond.vrp 2\n");
}

// After one that cannot go, the others wait too: the next round (the next start, the next flight)
// sends them all, oldest first.
TEST_F(Table_sender_test, AFlightThatCannotGoHoldsBackTheRestUntilTheNextRound) {
  folder.write("data/outbox/BOB.2027-01-01_10-00-00_p1_m1.vrp", committed_replay());
  preferences.send_flights = true;
  {
    Tiny_server busy(Tiny_server::json(503, "{}"));
    preferences.world_table = busy.address();
    send_the_outbox();
    ASSERT_TRUE(tend_until_idle());
    ASSERT_EQ(busy.requests().size(), 1u);
    EXPECT_NE(busy.requests()[0].find("player=BOB"), std::string::npos) << "oldest first";
  }
  Tiny_server table(Tiny_server::json(202, R"({"id":9})"));
  preferences.world_table = table.address();
  send_the_outbox();
  ASSERT_TRUE(tend_until_idle());
  EXPECT_EQ(table.requests().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/data/outbox"));
}

}  // namespace
