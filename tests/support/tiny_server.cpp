/*
 * Listens on a loopback port, reads one HTTP request per connection, records it and hands it to
 * the test's answer function. One thread accepts and starts a serving thread for each connection;
 * waits are cut into 20 ms polls so that these loops notice `stopping_` soon. The request list is
 * shared under `mutex_`, while the flag and the count of open connections are atomic.
 */
#include "support/tiny_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// Waits up to `ms` for `fd` to be readable.
bool readable(int fd, int ms) {
  pollfd waiting{fd, POLLIN, 0};
  return poll(&waiting, 1, ms) > 0;
}

}  // namespace

Tiny_server::Tiny_server(Answer answer) : answer_(std::move(answer)) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the system picks a free one, which getsockname reads back into `address`.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // On failure `port_` stays 0 and no acceptor runs; the destructor copes with both.
    return;
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

Tiny_server::~Tiny_server() {
  // The flag comes first, as the joins wait for loops that test it. The acceptor is joined before
  // `threads_` is walked, because it alone adds to that list, without a lock. An answer that
  // ignores `stopping` holds up the destructor.
  stopping_ = true;
  if (acceptor_.joinable()) {
    acceptor_.join();
  }
  for (std::thread& thread : threads_) {
    thread.join();
  }
  if (listener_ >= 0) {
    close(listener_);
  }
}

std::vector<std::string> Tiny_server::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void Tiny_server::accept_loop() {
  while (!stopping_) {
    if (!readable(listener_, 20)) {
      continue;
    }
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      // Counted before the thread starts, so a connection accepted but not yet served is already
      // open.
      ++open_;
      threads_.emplace_back([this, fd] { serve(fd); });
    }
  }
}

void Tiny_server::serve(int fd) {
  std::string got;
  // The head, then as much of the body as it says it has, for at most a few seconds.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The full request size, npos until the blank line ending the head has arrived.
  size_t whole = std::string::npos;
  while (!stopping_ && std::chrono::steady_clock::now() < give_up &&
         (whole == std::string::npos || got.size() < whole)) {
    if (!readable(fd, 20)) {
      continue;
    }
    char piece[65536];
    const ssize_t n = recv(fd, piece, sizeof piece, 0);
    if (n <= 0) {
      break;
    }
    got.append(piece, static_cast<size_t>(n));
    const size_t head_end = got.find("\r\n\r\n");
    if (head_end != std::string::npos && whole == std::string::npos) {
      size_t body = 0;
      const size_t length = got.find("Content-Length: ");
      if (length != std::string::npos && length < head_end) {
        // 16 is the length of "Content-Length: ".
        body = std::strtoul(got.c_str() + length + 16, nullptr, 10);
      }
      // With the head's end found at 100 and a body of 20, 124 bytes are awaited.
      whole = head_end + 4 + body;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(got);
  }
  Connection connection;
  connection.request = got;
  connection.send = [fd](const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      // MSG_NOSIGNAL makes a closed client an error here instead of a SIGPIPE that would end the
      // test program.
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) {
        return false;
      }
      sent += static_cast<size_t>(n);
    }
    return true;
  };
  connection.stopping = [this] { return stopping_.load(); };
  connection.client_gone = [fd] {
    char byte = 0;
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, 0) <= 0) {
      return false;
    }
    // Readable can mean data or a close: a peek of 0 bytes is the close, and peeking leaves real
    // data unread.
    return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0 || (waiting.revents & POLLHUP) != 0;
  };
  answer_(connection);
  shutdown(fd, SHUT_RDWR);
  close(fd);
  --open_;
}

Tiny_server::Answer Tiny_server::answering(const std::string& whole) {
  return [whole](Connection& connection) { connection.send(whole); };
}

Tiny_server::Answer Tiny_server::json(int status, const std::string& body) {
  return answering("HTTP/1.1 " + std::to_string(status) +
                   " X\r\nContent-Type: application/json\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

Tiny_server::Answer Tiny_server::never_answering() {
  return [](Connection& connection) {
    while (!connection.stopping()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
}
