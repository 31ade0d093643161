// The desktop's HTTP call against small servers of the test's own that answer as a world table
// never should: nothing, too much, too slowly, garbage. Each waits for the call as a screen does,
// looking at done() pass after pass, with a deadline; a call's own 5 s are passed by moving its
// clock on, not waited for.

#include "platform/net/http_call.h"
#include "platform/net/http_connection.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/tiny_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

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

// Whether the server has read the call's request and begun its answer, within a few seconds.
bool being_answered(const Tiny_server& table) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (table.open_connections() == 0) {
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

// In chunks, as a proxy may send it, and after an interim answer.
TEST(Http_call_test, AnAnswerInChunksIsPutTogether) {
  Tiny_server table(Tiny_server::answering(
      "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n"
      "4\r\n{\"id\r\n3;name=x\r\n\":7\r\n1\r\n}\r\n0\r\n\r\n"));
  auto call = start_http_call("GET", table.address() + "/api/flights/7");
  ASSERT_TRUE(done_within(*call, 10));
  EXPECT_EQ(call->answer().status, 200) << call->answer().failure;
  EXPECT_EQ(call->answer().body, "{\"id\":7}");

  for (const char* broken : {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
                             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcd\r\n",
                             "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n",
                             "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort"}) {
    SCOPED_TRACE(broken);
    Tiny_server garbled(Tiny_server::answering(broken));
    auto read = start_http_call("GET", garbled.address() + "/api/table");
    ASSERT_TRUE(done_within(*read, 10));
    EXPECT_EQ(read->answer().status, 0);
    EXPECT_EQ(read->answer().failure, "the answer is no HTTP answer");
  }
}

TEST(Http_call_test, AnAnswerOf64KibIsReadAndOneByteMoreIsRefused) {
  // Told by its length, and by its end alone (no length: up to the connection's close).
  for (const size_t size : {most_answer_bytes, most_answer_bytes + 1}) {
    SCOPED_TRACE(size);
    Tiny_server untold(Tiny_server::answering("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" +
                                              std::string(size, 'x')));
    auto to_the_end = start_http_call("GET", untold.address() + "/api/table");
    ASSERT_TRUE(done_within(*to_the_end, 10));
    EXPECT_EQ(to_the_end->answer().body.size(), size == most_answer_bytes ? size : 0);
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
        connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
        while (!connection.stopping() && connection.send("z")) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      },
  };
  for (const Tiny_server::Answer& slow : slow_kinds) {
    Tiny_server table(slow);
    const Clock::time_point start = Clock::now();
    auto call = start_http_call("GET", table.address() + "/api/table");
    ASSERT_TRUE(being_answered(table));
    const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_FALSE(call->done()) << "it has only begun";
    EXPECT_EQ(call->answer().status, 0);
    // The calls' clock moved on instead of waiting for it: a second before the deadline the
    // call still waits, and past it the call is given up.
    skip_http_clock(std::max(std::chrono::milliseconds(answer_seconds * 1000 - 1000) - taken,
                             std::chrono::milliseconds(0)));
    EXPECT_FALSE(call->done()) << "given up before its 5 s";
    skip_http_clock(std::chrono::milliseconds(1100));
    ASSERT_TRUE(done_within(*call, 10));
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
  Tiny_server table([&](Tiny_server::Connection& connection) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
    while (!connection.stopping() && !connection.client_gone() && connection.send("z")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    closed = !connection.stopping();
  });
  start_http_call("GET", table.address() + "/api/table").reset();
  ASSERT_TRUE(being_answered(table));
  EXPECT_FALSE(closed) << "cut off before its deadline";
  skip_http_clock(std::chrono::seconds(answer_seconds));
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!closed && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(closed) << "the connection was closed at the call's deadline";
}

// A port nothing listens on now.
int free_port() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

// OpenSSL's own test server on 127.0.0.1, serving the files of a folder over TLS with a
// certificate made for the test (for 127.0.0.1). Ended when it goes.
class Tls_server {
 public:
  Tls_server()
      : folder_(std::filesystem::temp_directory_path() /
                ("velmo-tls-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_ / "api/flights/42");
    std::ofstream(folder_ / "api/flights/42/replay") << "the flight's bytes";
    run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key(), "-out",
         certificate(), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
         "subjectAltName=IP:127.0.0.1"},
        true);
    port_ = free_port();
    server_ = run({"openssl", "s_server", "-accept", std::to_string(port_), "-cert", certificate(),
                   "-key", key(), "-WWW", "-quiet"},
                  false);
  }
  ~Tls_server() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string certificate() const { return (folder_ / "cert.pem").string(); }
  std::string key() const { return (folder_ / "key.pem").string(); }
  int port() const { return port_; }
  // Whether it takes connections, within a few seconds.
  bool up() const {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      const int probe = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(port_));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const bool connected =
          connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      close(probe);
      if (connected) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  // Starts `words` in the folder; waits for its end when `wait`. Its output goes nowhere.
  pid_t run(std::vector<std::string> words, bool wait) const {
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder_.c_str());
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
      return -1;
    }
    if (wait) {
      waitpid(pid, nullptr, 0);
    }
    return pid;
  }

  std::filesystem::path folder_;
  int port_ = 0;
  pid_t server_ = -1;
};

// https:// goes over TLS, and only to a server whose certificate the system trusts for the host
// asked (OpenSSL reads the trusted ones from SSL_CERT_FILE when it is set).
TEST(Http_call_test, HttpsIsAskedOverTlsAndTheServersCertificateChecked) {
  Tls_server server;
  ASSERT_TRUE(server.up()) << "openssl s_server did not start";
  const std::string url =
      "https://127.0.0.1:" + std::to_string(server.port()) + "/api/flights/42/replay";
  auto untrusted = start_http_call("GET", url);
  ASSERT_TRUE(done_within(*untrusted, 10));
  EXPECT_EQ(untrusted->answer().status, 0) << "a certificate nobody vouches for";

  const char* before = std::getenv("SSL_CERT_FILE");
  const std::string kept = before != nullptr ? before : "";
  setenv("SSL_CERT_FILE", server.certificate().c_str(), 1);
  auto trusted = start_http_call("GET", url);
  const bool done = done_within(*trusted, 10);
  if (before != nullptr) {
    setenv("SSL_CERT_FILE", kept.c_str(), 1);
  } else {
    unsetenv("SSL_CERT_FILE");
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(trusted->answer().status, 200) << trusted->answer().failure;
  EXPECT_EQ(trusted->answer().body, "the flight's bytes");
}

}  // namespace
