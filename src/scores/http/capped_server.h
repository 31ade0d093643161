#pragma once

#include <httplib.h>

#include <cstddef>

// cpp-httplib's server with a cap on what one request may make it read. The library (0.11)
// reads a request's line and headers into a buffer that grows as long as a line goes on: a
// request line of 100 MB was held whole. Here each request is read from a stream that gives
// at most `most_request_bytes` (its head and the largest body taken together); past that the
// request fails and its connection is closed. The connection's loop is the library's own, kept
// as 0.11.4 has it: keep-alive up to its count and timeout, the read and write timeouts.
class Capped_server : public httplib::Server {
 public:
  static constexpr size_t most_head_bytes = 16 * 1024;

  explicit Capped_server(size_t most_body_bytes)
      : most_request_bytes_(most_head_bytes + most_body_bytes) {}

  // Closes the connection once the request being answered on this thread is: a handler that
  // refused a request before its body was read leaves that body unread.
  static void close_after_this_request();

  // The library listens with room for 5 connections not yet taken: past them the kernel turns
  // clients away, and each tries again only a second later (200 clients at once saw p99 of a
  // second). Once bound, listening again gives the queue room for `connections`.
  bool make_room_for(int connections);

 private:
  bool process_and_close_socket(socket_t sock) override;

  const size_t most_request_bytes_;
};
