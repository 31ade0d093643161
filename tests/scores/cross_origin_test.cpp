// Pages of other origins and the real velmo-scores: any page reads the tables, only the origins
// it was started with may send flights, and what they send goes through every check a flight
// meets. The requests are written as a browser writes them (its preflight, its Origin).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "scores/committed_replays.h"
#include "scores/scores_service.h"
#include "scores/scratch_folder.h"

namespace {

// The case tables below have a bool member of the same name; it hides this constant only inside
// their struct, so the initialisers still mean the origin.
constexpr const char* allowed = "http://127.0.0.1:8080";

// Each test gets its own running service and an empty store, so flight numbers and counts start
// afresh.
class Cross_origin_e2e : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port, which ask() then reads from the service. Rate 0
  // lifts the limit so that many posts from one address pass, and with 0 verifiers the flights
  // sent stay queued, which the count in the metrics relies on. A failed start is fatal here, so
  // the test body does not run.
  void SetUp() override {
    ASSERT_TRUE(service.start({"serve", "--listen", "127.0.0.1:0", "--rate", "0", "--verifiers",
                               "0", "--data", scratch.path(), "--allow-origin", allowed,
                               "--allow-origin", "https://table.example"}))
        << service.errors();
  }

  // `head` (its request line and headers), with `body` after it.
  Service_answer ask(const std::string& head, const std::string& body = "") {
    // The head must end with its own line break, because Host follows it directly; the empty line
    // after Connection ends the headers.
    return raw_http(service.port(), head + "Host: 127.0.0.1\r\nConnection: close\r\n\r\n" + body);
  }
  Service_answer preflight(const std::string& origin, const std::string& method = "POST",
                        const std::string& headers = "content-type") {
    return ask("OPTIONS /api/flights HTTP/1.1\r\nOrigin: " + origin +
               "\r\nAccess-Control-Request-Method: " + method +
               "\r\nAccess-Control-Request-Headers: " + headers + "\r\n");
  }
  // A length given here is sent in place of the real size, so a request can announce 70000 bytes
  // and send none.
  Service_answer post(const std::string& origin, const std::string& bytes,
                   const std::string& type = "application/octet-stream",
                   const std::string& length = "") {
    return ask("POST /api/flights?player=ALPHA HTTP/1.1\r\nOrigin: " + origin +
                   "\r\nContent-Type: " + type + "\r\nContent-Length: " +
                   (length.empty() ? std::to_string(bytes.size()) : length) + "\r\n",
               bytes);
  }

  // Declared before the service so that it is destroyed after it: the folder outlives the process
  // writing there.
  Scratch_folder scratch;
  Scores_service service;
};

TEST_F(Cross_origin_e2e, OnlyTheAllowedOriginsMayAskToSend) {
  const struct {
    const char* origin;
    const char* method;
    const char* headers;
    bool allowed;
  } cases[] = {
      {allowed, "POST", "content-type", true},
      {"https://table.example", "POST", "Content-Type", true},
      {"HTTP://127.0.0.1:8080", "POST", "content-type", true},
      {allowed, "POST", "", true},
      {"http://127.0.0.1:8081", "POST", "content-type", false},
      {"http://127.0.0.1:8080.evil.example", "POST", "content-type", false},
      {"null", "POST", "content-type", false},
      {allowed, "PUT", "content-type", false},
      {allowed, "DELETE", "", false},
      {allowed, "POST", "content-type, x-player", false},
      {allowed, "POST", "authorization", false},
  };
  // An origin has to match whole, so another port or a longer host name is refused, though the
  // scheme may be in capitals. One header beyond Content-Type refuses the preflight, even beside
  // an allowed one.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.origin) + " " + c.method + " " + c.headers);
    const Service_answer answer = preflight(c.origin, c.method, c.headers);
    if (c.allowed) {
      EXPECT_EQ(answer.status, 204) << answer.body;
      // The origin comes back just as it was sent, capitals included, since a browser compares it
      // with its own.
      EXPECT_EQ(answer.header("Access-Control-Allow-Origin"), c.origin);
      EXPECT_EQ(answer.header("Access-Control-Allow-Methods"), "POST");
      EXPECT_EQ(answer.header("Access-Control-Allow-Headers"), "Content-Type");
    } else {
      EXPECT_EQ(answer.status, 403) << answer.body;
      EXPECT_EQ(answer.header("Access-Control-Allow-Origin"), "");
    }
    // Refusals carry Vary too: the answer depends on the Origin, and a cache must not hand one
    // origin's answer to another.
    EXPECT_EQ(answer.header("Vary"), "Origin");
  }
}

// The cases share one service and run in order: the 409 needs the flight taken just before it. The
// same flight sent as text/plain gets 415, not 409, so its type is checked before it is looked up.
// The origin does not decide whether a flight is taken, only whether the page may read the answer.
TEST_F(Cross_origin_e2e, WhatAnAllowedPageSendsMeetsEveryCheckAndItReadsEachAnswer) {
  const std::string flight = committed_bytes("base_completed.vrp");
  const struct {
    const char* what;
    std::string origin;
    std::string body;
    std::string type;
    std::string length;
    int status;
    bool readable;
  } cases[] = {
      {"a flight", allowed, flight, "application/octet-stream", "", 202, true},
      {"the same again", allowed, flight, "application/octet-stream", "", 409, true},
      {"no replay", allowed, "not a replay", "application/octet-stream", "", 400, true},
      {"as a form's text", allowed, flight, "text/plain", "", 415, true},
      {"over 64 KiB, refused from its head", allowed, "", "application/octet-stream", "70000", 413,
       true},
      {"from a page not allowed", "http://127.0.0.1:9999", committed_bytes("base_failed.vrp"),
       "application/octet-stream", "", 202, false},
      {"a form of a page not allowed", "http://127.0.0.1:9999", flight, "text/plain", "", 415,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Service_answer answer = post(c.origin, c.body, c.type, c.length);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    EXPECT_EQ(answer.header("Access-Control-Allow-Origin"), c.readable ? c.origin : "");
    EXPECT_EQ(answer.header("Vary"), "Origin");
    // With exceptions turned off, parse returns a discarded value for text that is not JSON, so a
    // bad body fails this check without ending the loop.
    EXPECT_FALSE(nlohmann::json::parse(answer.body, nullptr, false).is_discarded()) << answer.body;
  }
  // The flights taken are the two whole replays, whoever's page sent them.
  EXPECT_NE(service.get("/metrics").body.find("velmo_scores_flights{state=\"queued\"} 2\n"),
            std::string::npos);
}

TEST_F(Cross_origin_e2e, AnyPageReadsTheTablesButNotThePagesOfTheService) {
  // This flight is the first in an empty store and gets number 1, which the paths below use; 99 is
  // a number no flight has.
  ASSERT_EQ(service.post_flight("ALPHA", committed_bytes("base_completed.vrp")).status, 202);
  const struct {
    const char* path;
    bool open;
  } cases[] = {
      {"/api/table?mission=1", true}, {"/api/flights/1", true},     {"/api/flights/1/replay", true},
      {"/api/flights/99", true},      {"/api/players/ALPHA", true}, {"/", false},
      {"/play/table.json", false},    {"/healthz", false},          {"/metrics", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Service_answer answer =
        ask(std::string("GET ") + c.path + " HTTP/1.1\r\nOrigin: http://elsewhere.example\r\n");
    // Whatever the status, the header is what counts: an unknown flight's answer is as open to
    // other pages as a found one.
    EXPECT_NE(answer.status, 0);
    EXPECT_EQ(answer.header("Access-Control-Allow-Origin"), c.open ? "*" : "");
  }
}

TEST_F(Cross_origin_e2e, ThePageAtPlayIsToldItIsServedByTheTable) {
  const Service_answer answer = service.get("/play/table.json");
  ASSERT_EQ(answer.status, 200);
  // A body that is not JSON parses to a discarded value, on which value() throws, and the test
  // fails there. A missing key gives the empty default and fails the comparison instead.
  const nlohmann::json told = nlohmann::json::parse(answer.body, nullptr, false);
  EXPECT_EQ(told.value("table", ""), "/") << answer.body;
  EXPECT_EQ(told.value("flights", ""), "watch/") << answer.body;
}

}  // namespace
