#include "platform/net/http_connection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>

std::atomic<bool> http_calls_ending{false};

namespace {
std::atomic<int64_t> skipped_ns{0};
}  // namespace

Http_clock::time_point Http_clock::now() {
  return std::chrono::steady_clock::now() + std::chrono::nanoseconds(skipped_ns.load());
}

void skip_http_clock(std::chrono::milliseconds skipped) {
  skipped_ns += std::chrono::duration_cast<std::chrono::nanoseconds>(skipped).count();
}

namespace {

// Waits until `fd` is ready for `events`, until `deadline` at the most; false when it is not.
bool wait_for(int fd, short events, Http_clock::time_point deadline) {
  pollfd waiting{fd, events, 0};
  while (!http_calls_ending) {
    // Rounded up: a wait that ended early would be taken for a failure before the deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Http_clock::now()).count();
    if (left <= 0) {
      return false;
    }
    // In slices, so that the program's end is seen.
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left, 50)));
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    if (ready > 0) {
      return (waiting.revents & (events | POLLHUP | POLLERR)) != 0;
    }
  }
  return false;
}

// OpenSSL's context for one https:// call, with the system's trusted certificates as they are
// now. OpenSSL is set up at the first such call, and told not to clear itself away at the
// program's end, while a call may still be using it.
SSL_CTX* new_tls_context() {
  static std::once_flag once;
  std::call_once(once, [] { OPENSSL_init_ssl(OPENSSL_INIT_NO_ATEXIT, nullptr); });
  SSL_CTX* made = SSL_CTX_new(TLS_client_method());
  if (made != nullptr) {
    SSL_CTX_set_min_proto_version(made, TLS1_2_VERSION);
    SSL_CTX_set_verify(made, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(made);
  }
  return made;
}

}  // namespace

Http_connection::~Http_connection() {
  if (ssl_ != nullptr) {
    SSL_free(ssl_);
  }
  if (context_ != nullptr) {
    SSL_CTX_free(context_);
  }
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool Http_connection::open(const Web_address& address) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = address.ip ? AI_NUMERICHOST : 0;
  addrinfo* found = nullptr;
  // The one wait the deadline cannot cut short: the call is done by then all the same.
  if (getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found) !=
      0) {
    return false;
  }
  for (const addrinfo* at = found; at != nullptr && fd_ < 0 && !http_calls_ending;
       at = at->ai_next) {
    connect_to(*at);
  }
  freeaddrinfo(found);
  if (fd_ < 0) {
    return false;
  }
  const int yes = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  return !address.tls || start_tls(address);
}

bool Http_connection::write_all(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write_some(bytes.data() + sent, bytes.size() - sent);
    if (n <= 0) {
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

ssize_t Http_connection::read_some(char* into, size_t most) {
  for (;;) {
    if (ssl_ != nullptr) {
      const int got = SSL_read(ssl_, into, static_cast<int>(std::min<size_t>(most, 1 << 20)));
      if (got > 0) {
        return got;
      }
      const int error = SSL_get_error(ssl_, got);
      if (error == SSL_ERROR_ZERO_RETURN) {
        return 0;
      }
      if (!wait_for_tls(error)) {
        return -1;
      }
      continue;
    }
    const ssize_t got = recv(fd_, into, most, 0);
    if (got >= 0) {
      return got;
    }
    if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ||
        !wait_for(fd_, POLLIN, deadline_)) {
      return -1;
    }
  }
}

void Http_connection::connect_to(const addrinfo& at) {
  const int fd =
      socket(at.ai_family, at.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at.ai_protocol);
  if (fd < 0) {
    return;
  }
  int error = 0;
  socklen_t length = sizeof error;
  const bool connected = connect(fd, at.ai_addr, at.ai_addrlen) == 0 ||
                         (errno == EINPROGRESS && wait_for(fd, POLLOUT, deadline_) &&
                          getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0);
  if (connected) {
    fd_ = fd;
  } else {
    close(fd);
  }
}

bool Http_connection::start_tls(const Web_address& address) {
  context_ = new_tls_context();
  ssl_ = context_ != nullptr ? SSL_new(context_) : nullptr;
  if (ssl_ == nullptr || SSL_set_fd(ssl_, fd_) != 1) {
    return false;
  }
  // The certificate must be the host's: by its name, or by its address.
  if (address.ip) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), address.host.c_str());
  } else {
    SSL_set_tlsext_host_name(ssl_, address.host.c_str());
    SSL_set1_host(ssl_, address.host.c_str());
  }
  for (;;) {
    const int done = SSL_connect(ssl_);
    if (done == 1) {
      return SSL_get_verify_result(ssl_) == X509_V_OK;
    }
    if (!wait_for_tls(SSL_get_error(ssl_, done))) {
      return false;
    }
  }
}

bool Http_connection::wait_for_tls(int error) {
  if (error == SSL_ERROR_WANT_READ) {
    return wait_for(fd_, POLLIN, deadline_);
  }
  if (error == SSL_ERROR_WANT_WRITE) {
    return wait_for(fd_, POLLOUT, deadline_);
  }
  ERR_clear_error();
  return false;
}

ssize_t Http_connection::write_some(const char* bytes, size_t count) {
  for (;;) {
    if (ssl_ != nullptr) {
      const int sent = SSL_write(ssl_, bytes, static_cast<int>(std::min<size_t>(count, 1 << 20)));
      if (sent > 0) {
        return sent;
      }
      if (!wait_for_tls(SSL_get_error(ssl_, sent))) {
        return -1;
      }
      continue;
    }
    const ssize_t sent = send(fd_, bytes, count, MSG_NOSIGNAL);
    if (sent >= 0) {
      return sent;
    }
    if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ||
        !wait_for(fd_, POLLOUT, deadline_)) {
      return -1;
    }
  }
}
