#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/net/web_address.h"

struct addrinfo;
struct ssl_ctx_st;  // OpenSSL's SSL_CTX
struct ssl_st;      // and SSL

// The clock every call's deadline is kept on: the system's steady clock, which a test may move
// on (skip_http_clock) to see a deadline pass without waiting for it.
struct Http_clock {
  using duration = std::chrono::steady_clock::duration;
  using time_point = std::chrono::steady_clock::time_point;
  static time_point now();
};

// Moves every call's clock on by `skipped`, as if that much time had gone by.
void skip_http_clock(std::chrono::milliseconds skipped);

// The program is ending: every wait of every connection gives up at once.
extern std::atomic<bool> http_calls_ending;

// The desktop's HTTP client's connection for one request, over a socket and, for https://,
// OpenSSL, each of its waits bounded by the call's deadline. OpenSSL is set up at the first
// https:// connection, and not before.
class Http_connection {
 public:
  explicit Http_connection(Http_clock::time_point deadline) : deadline_(deadline) {}
  ~Http_connection();
  Http_connection(const Http_connection&) = delete;
  Http_connection& operator=(const Http_connection&) = delete;

  // Connects to `address`, through TLS for https:// with the host's certificate checked.
  bool open(const Web_address& address);

  bool write_all(const std::string& bytes);

  // Some bytes into `into`, up to `most`: their count, 0 at the end of the answer, -1 when the
  // connection failed or the deadline passed.
  ssize_t read_some(char* into, size_t most);

 private:
  void connect_to(const addrinfo& at);
  bool start_tls(const Web_address& address);
  // Waits for what TLS wants; false for any other error, or at the deadline.
  bool wait_for_tls(int error);
  ssize_t write_some(const char* bytes, size_t count);

  Http_clock::time_point deadline_;
  int fd_ = -1;
  ssl_ctx_st* context_ = nullptr;
  ssl_st* ssl_ = nullptr;
};
