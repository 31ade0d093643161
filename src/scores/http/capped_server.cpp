#include "scores/http/capped_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

thread_local bool close_after = false;

// Waits until `fd` is ready for `events`, for at most `ms`; false when it is not (or broke).
bool wait_for(int fd, short events, int ms) {
  pollfd waiting{fd, events, 0};
  while (true) {
    const int ready = poll(&waiting, 1, ms);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    return ready > 0 && (waiting.revents & events) != 0;
  }
}

int milliseconds(time_t seconds, time_t microseconds) {
  return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

void address_of(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// One request's reading and writing on a connection: reads buffered (the library reads a head a
// byte at a time), and no more than `most` bytes in all.
class Capped_stream : public httplib::Stream {
 public:
  Capped_stream(socket_t sock, size_t most, int read_ms, int write_ms)
      : sock_(sock), left_(most), read_ms_(read_ms), write_ms_(write_ms) {}

  bool is_readable() const override { return start_ < end_ || wait_for(sock_, POLLIN, read_ms_); }
  bool is_writable() const override { return wait_for(sock_, POLLOUT, write_ms_); }

  ssize_t read(char* ptr, size_t size) override {
    if (left_ == 0) {
      return -1;  // more than any request may send
    }
    if (start_ == end_) {
      if (!wait_for(sock_, POLLIN, read_ms_)) {
        return -1;
      }
      ssize_t got = 0;
      do {
        got = recv(sock_, buffer_, std::min(sizeof buffer_, left_), 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) {
        return got;
      }
      start_ = 0;
      end_ = static_cast<size_t>(got);
      left_ -= end_;
    }
    const size_t given = std::min(size, end_ - start_);
    std::copy(buffer_ + start_, buffer_ + start_ + given, ptr);
    start_ += given;
    return static_cast<ssize_t>(given);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) {
      return -1;
    }
    ssize_t sent = 0;
    do {
      sent = send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      address_of(address, ip, port);
    }
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      address_of(address, ip, port);
    }
  }
  socket_t socket() const override { return sock_; }

 private:
  socket_t sock_;
  size_t left_;
  int read_ms_;
  int write_ms_;
  char buffer_[4096];
  size_t start_ = 0;
  size_t end_ = 0;
};

}  // namespace

void Capped_server::close_after_this_request() {
  close_after = true;
}

bool Capped_server::make_room_for(int connections) {
  const socket_t sock = svr_sock_;
  return sock != INVALID_SOCKET && ::listen(sock, connections) == 0;
}

bool Capped_server::process_and_close_socket(socket_t sock) {
  using Clock = std::chrono::steady_clock;
  const int read_ms = milliseconds(read_timeout_sec_, read_timeout_usec_);
  const int write_ms = milliseconds(write_timeout_sec_, write_timeout_usec_);
  // An answer is written as its head and then its body: without this, the body of every answer
  // on a kept connection waited for the client's delayed acknowledgement, 40 ms.
  const int yes = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  bool served = false;
  for (size_t count = keep_alive_max_count_; count > 0 && svr_sock_ != INVALID_SOCKET; --count) {
    // The next request of a kept connection, until the keep-alive runs out or the server stops.
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    bool ready = false;
    while (!ready && svr_sock_ != INVALID_SOCKET && Clock::now() < give_up) {
      ready = wait_for(sock, POLLIN, 100);
    }
    if (!ready) {
      break;
    }
    // A request that ends the stream's bytes must not take its unread rest for the next one.
    Capped_stream stream(sock, most_request_bytes_, read_ms, write_ms);
    close_after = false;
    bool connection_closed = false;
    served = process_request(stream, count == 1, connection_closed, nullptr);
    if (!served || connection_closed || close_after) {
      break;
    }
  }
  close_after = false;
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return served;
}
