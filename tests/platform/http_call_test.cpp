// The desktop's HTTP call against small servers of the test's own that answer as a world table
// never should: nothing, too much, too slowly, garbage. Each waits for the call as a screen does,
// looking at done() pass after pass, with a deadline: a call is never given more than its own
// 5 s, and these waits are that 5 s and no more.

#include "platform/net/http_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/tiny_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// Looks at the call as a screen's passes do, every few milliseconds, until it is done or
// `seconds` have passed.
bool done_within(Http_call& call, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(seconds));
  while (!call.done()) {
    if (Clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string whole_answer(int status, const std::string& body, const std::string& more = "") {
  return "HTTP/1.1 " + std::to_string(status) +
         " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + more +
         "Connection: close\r\n\r\n" + body;
}

TEST(Http_call_test, AnAnswerComesWithItsStatusAndBodyAndAPostSendsItsBytesAsOctets) {
  Tiny_server table(Tiny_server::answering(whole_answer(202, "{\"id\":7}")));
  auto call = start_http_call("POST", table.address() + "/api/flights?player=ACE",
                              std::string("\x01\x00\xffvrp", 6));
  ASSERT_TRUE(done_within(*call, 10));
  const Http_answer answer = call->answer();
  EXPECT_EQ(answer.status, 202);
  EXPECT_EQ(answer.body, "{\"id\":7}");
  EXPECT_EQ(answer.failure, "");
  ASSERT_EQ(table.requests().size(), 1u);
  const std::string request = table.requests()[0];
  EXPECT_EQ(request.rfind("POST /api/flights?player=ACE HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("Content-Type: application/octet-stream\r\n"), std::string::npos);
  EXPECT_NE(request.find(std::string("\r\n\r\n\x01\x00\xffvrp", 10)), std::string::npos);
}

TEST(Http_call_test, AnAnswerOf64KibIsReadAndOneByteMoreIsRefused) {
  for (const size_t size : {most_answer_bytes, most_answer_bytes + 1}) {
    SCOPED_TRACE(size);
    Tiny_server table(Tiny_server::answering(whole_answer(200, std::string(size, 'x'))));
    auto call = start_http_call("GET", table.address() + "/api/table");
    ASSERT_TRUE(done_within(*call, 10));
    const Http_answer answer = call->answer();
    if (size == most_answer_bytes) {
      EXPECT_EQ(answer.status, 200);
      EXPECT_EQ(answer.body.size(), size);
    } else {
      EXPECT_EQ(answer.status, 0);
      EXPECT_EQ(answer.body, "");
      EXPECT_EQ(answer.failure, "the answer is larger than 64 KiB");
    }
  }
}

// An answer without a length and one in chunks go on as long as the server likes; a head line
// of megabytes was once held whole by the library.
TEST(Http_call_test, EndlessAnswersOfAnyShapeAreCutOffAtTheirLimit) {
  const std::string endless_kinds[] = {
      "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
      "HTTP/1.1 200 OK\r\nX-Long: ",
      "HTTP/1.1 200 ",
  };
  for (const std::string& head : endless_kinds) {
    SCOPED_TRACE(head);
    const bool chunked = head.find("chunked") != std::string::npos;
    std::atomic<size_t> sent{0};
    std::atomic<bool> over{false};
    Tiny_server table([head, chunked, &sent, &over](Tiny_server::Connection& connection) {
      connection.send(head);
      const std::string piece =
          chunked ? "1000\r\n" + std::string(4096, 'y') + "\r\n" : std::string(4096, 'y');
      while (!connection.stopping() && connection.send(piece)) {
        sent += piece.size();
      }
      over = true;
    });
    auto call = start_http_call("GET", table.address() + "/api/table");
    ASSERT_TRUE(done_within(*call, 10));
    EXPECT_EQ(call->answer().status, 0);
    EXPECT_NE(call->answer().failure, "");
    // The game stopped reading at its limit and closed: the server could send no more than the
    // sockets' buffers hold beyond it (read for the whole 5 s, it was gigabytes).
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!over && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(over) << "the connection was closed";
    EXPECT_LT(sent.load(), size_t{32} << 20);
  }
}

TEST(Http_call_test, AServerThatNeverAnswersOrDripsIsGivenUpAfterFiveSeconds) {
  const Tiny_server::Answer slow_kinds[] = {
      Tiny_server::never_answering(),
      [](Tiny_server::Connection& connection) {
        connection.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
        while (!connection.stopping() && connection.send("z")) {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
      },
  };
  for (const Tiny_server::Answer& slow : slow_kinds) {
    Tiny_server table(slow);
    const Clock::time_point start = Clock::now();
    auto call = start_http_call("GET", table.address() + "/api/table");
    EXPECT_FALSE(call->done()) << "it has only begun";
    EXPECT_EQ(call->answer().status, 0);
    ASSERT_TRUE(done_within(*call, answer_seconds + 5));
    EXPECT_GE(Clock::now() - start, std::chrono::seconds(answer_seconds));
    EXPECT_EQ(call->answer().failure, "no answer within 5 s");
  }
}

TEST(Http_call_test, OnlyTheAddressGivenIsAsked) {
  // A redirect is told, not followed; a packed body is handed on packed.
  Tiny_server table(Tiny_server::answering(whole_answer(
      302, "\x1f\x8b packed", "Location: http://127.0.0.1:1/\r\nContent-Encoding: gzip\r\n")));
  auto call = start_http_call("GET", table.address() + "/api/flights/1");
  ASSERT_TRUE(done_within(*call, 10));
  EXPECT_EQ(call->answer().status, 302);
  EXPECT_EQ(call->answer().body, "\x1f\x8b packed");
  EXPECT_EQ(table.requests().size(), 1u);
  EXPECT_EQ(table.requests()[0].find("Accept-Encoding"), std::string::npos);

  const char* not_web[] = {"",
                           "ftp://127.0.0.1/",
                           "file:///etc/passwd",
                           "127.0.0.1:8090/api/table",
                           "http://user:secret@127.0.0.1/",
                           "http://127.0.0.1:99999/",
                           "http://127.0.0.1/a b",
                           "http://127.0.0.1/\r\nX: y"};
  for (const char* url : not_web) {
    SCOPED_TRACE(url);
    auto refused = start_http_call("GET", url);
    EXPECT_TRUE(refused->done()) << "done at once";
    EXPECT_EQ(refused->answer().status, 0);
    EXPECT_NE(refused->answer().failure.find("no http:// or https:// address"), std::string::npos);
  }
  auto wrong_method = start_http_call("DELETE", table.address() + "/api/flights/1");
  EXPECT_TRUE(wrong_method->done());
  EXPECT_EQ(table.requests().size(), 1u) << "nothing more was asked";
}

TEST(Http_call_test, NoServerAtTheAddressIsAFailureAndSoIsGarbage) {
  int port = 0;
  {
    Tiny_server gone(Tiny_server::never_answering());
    port = gone.port();
  }
  auto call = start_http_call("GET", "http://127.0.0.1:" + std::to_string(port) + "/api/table");
  ASSERT_TRUE(done_within(*call, 10));
  EXPECT_EQ(call->answer().status, 0);
  EXPECT_EQ(call->answer().failure, "no connection could be made");

  Tiny_server garbage(Tiny_server::answering(std::string("\x00\x01garbage\r\n\r\n", 13)));
  auto garbled = start_http_call("GET", garbage.address() + "/api/table");
  ASSERT_TRUE(done_within(*garbled, 10));
  EXPECT_EQ(garbled->answer().status, 0);
  EXPECT_NE(garbled->answer().failure, "");
}

// A call the game has stopped looking at (it left the screen) goes on by itself, and is cut off
// at its deadline all the same, however the server keeps it alive: its connection is closed.
TEST(Http_call_test, ACallLetGoOfStillEndsAtItsDeadline) {
  std::atomic<bool> closed{false};
  Clock::time_point closed_at;
  Tiny_server table([&](Tiny_server::Connection& connection) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
    while (!connection.stopping() && !connection.client_gone() && connection.send("z")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    closed_at = Clock::now();
    closed = !connection.stopping();
  });
  const Clock::time_point start = Clock::now();
  start_http_call("GET", table.address() + "/api/table").reset();
  const auto deadline = Clock::now() + std::chrono::seconds(answer_seconds + 10);
  while (!closed && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(closed) << "the connection was closed by the game's end";
  EXPECT_GE(closed_at - start, std::chrono::seconds(answer_seconds));
}

}  // namespace
