#include "platform/net/http_call.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Beside the answer's body, room for its status line and headers. The library reads a head into
// a buffer that grows as long as a line goes on (a line of 100 MB is held whole): the stream
// below gives it no more than this and the largest body together.
constexpr size_t most_head_bytes = 16 * 1024;

// An address as the library takes it apart.
struct Web_address {
  bool tls = false;
  std::string host;  // an IPv6 address without its brackets
  int port = 0;
  std::string path;  // from its first '/', the query included; "/" when it has none
};

bool host_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

// What a path and its query may hold as they are sent: no blank, no control character, no
// quote or angle bracket, nothing beyond ASCII; '%' escapes the rest.
bool path_character(char c) {
  static const char others[] = "-._~!$&'()*+,;=:@/%?";
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         (c != '\0' && std::strchr(others, c) != nullptr);
}

// http://HOST[:PORT][/PATH] or https://...; the scheme in any case. No user name or password
// (nothing secret goes in an address), no fragment.
bool read_web_address(const std::string& url, Web_address& address) {
  std::string lower;
  for (char c : url.substr(0, 8)) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  size_t at = 0;
  if (lower.rfind("http://", 0) == 0) {
    at = 7;
  } else if (lower.rfind("https://", 0) == 0) {
    at = 8;
    address.tls = true;
  } else {
    return false;
  }
  const size_t path_at = std::min(url.find('/', at), url.size());
  const std::string authority = url.substr(at, path_at - at);
  address.path = path_at < url.size() ? url.substr(path_at) : "/";
  if (!std::all_of(address.path.begin(), address.path.end(), path_character)) {
    return false;
  }
  std::string port;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) {
      return false;
    }
    address.host = authority.substr(1, close - 1);
    if (address.host.empty() ||
        address.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) {
      return false;
    }
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') {
        return false;
      }
      port = authority.substr(close + 2);
    }
  } else {
    const size_t colon = authority.find(':');
    address.host = authority.substr(0, colon);
    if (address.host.empty() ||
        !std::all_of(address.host.begin(), address.host.end(), host_character)) {
      return false;
    }
    if (colon != std::string::npos) {
      port = authority.substr(colon + 1);
    }
  }
  address.port = address.tls ? 443 : 80;
  if (!port.empty() || authority.back() == ':') {
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    address.port = std::atoi(port.c_str());
  }
  return address.port >= 1 && address.port <= 65535;
}

const char* const unreachable = "no connection could be made";
const char* const too_slow = "no answer within 5 s";
const char* const too_large = "the answer is larger than 64 KiB";

// Waits until `fd` is ready for `events`, until `deadline` at the most.
bool wait_for(int fd, short events, Clock::time_point deadline) {
  pollfd waiting{fd, events, 0};
  while (true) {
    // Rounded up: a wait that ends early would be taken for a failure before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left, 1000)));
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    if (ready > 0) {
      return (waiting.revents & (events | POLLHUP | POLLERR)) != 0;
    }
  }
}

// A call's reading and writing on its connection, plain or through TLS: no more than `most`
// bytes are read in all, and nothing after the call's deadline.
class Answer_stream : public httplib::Stream {
 public:
  Answer_stream(int sock, SSL* ssl, size_t most, Clock::time_point deadline)
      : sock_(sock), ssl_(ssl), left_(most), deadline_(deadline) {}

  bool is_readable() const override {
    return start_ < end_ || (ssl_ != nullptr && SSL_pending(ssl_) > 0) ||
           wait_for(sock_, POLLIN, deadline_);
  }
  bool is_writable() const override { return wait_for(sock_, POLLOUT, deadline_); }

  ssize_t read(char* ptr, size_t size) override {
    if (start_ == end_) {
      const ssize_t got = fill();
      if (got <= 0) {
        return got;
      }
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
    if (ssl_ != nullptr) {
      const int sent = SSL_write(ssl_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
      return sent > 0 ? sent : -1;
    }
    ssize_t sent = 0;
    do {
      sent = send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  socket_t socket() const override { return sock_; }

 private:
  ssize_t fill() {
    if (left_ == 0) {
      return -1;  // more than any answer may hold
    }
    const size_t asked = std::min(sizeof buffer_, left_);
    ssize_t got = 0;
    if (ssl_ != nullptr) {
      if (SSL_pending(ssl_) == 0 && !wait_for(sock_, POLLIN, deadline_)) {
        return -1;
      }
      const int read = SSL_read(ssl_, buffer_, static_cast<int>(asked));
      got = read > 0 ? read : SSL_get_error(ssl_, read) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    } else {
      if (!wait_for(sock_, POLLIN, deadline_)) {
        return -1;
      }
      do {
        got = recv(sock_, buffer_, asked, 0);
      } while (got < 0 && errno == EINTR);
    }
    if (got > 0) {
      start_ = 0;
      end_ = static_cast<size_t>(got);
      left_ -= end_;
    }
    return got;
  }

  int sock_;
  SSL* ssl_;
  size_t left_;
  Clock::time_point deadline_;
  char buffer_[4096];
  size_t start_ = 0;
  size_t end_ = 0;
};

// The library's clients, reading through the stream above. The library lets a client's socket be
// handed to a stream of one's own (process_socket); the connection, TLS and the request are its.
class Plain_client : public httplib::ClientImpl {
 public:
  Plain_client(const std::string& host, int port, Clock::time_point deadline)
      : httplib::ClientImpl(host, port), deadline_(deadline) {}

 private:
  bool process_socket(const Socket& socket,
                      std::function<bool(httplib::Stream& strm)> callback) override {
    Answer_stream stream(socket.sock, nullptr, most_head_bytes + most_answer_bytes, deadline_);
    return callback(stream);
  }
  Clock::time_point deadline_;
};

class Tls_client : public httplib::SSLClient {
 public:
  Tls_client(const std::string& host, int port, Clock::time_point deadline)
      : httplib::SSLClient(host, port), deadline_(deadline) {}

 private:
  bool process_socket(const Socket& socket,
                      std::function<bool(httplib::Stream& strm)> callback) override {
    Answer_stream stream(socket.sock, socket.ssl, most_head_bytes + most_answer_bytes, deadline_);
    return callback(stream);
  }
  Clock::time_point deadline_;
};

// A call's threads take no signal: a connection the server closed fails a write instead of
// ending the game (TLS writes with write(), which raises SIGPIPE), and the signals that end the
// game go to the game's own thread.
void refuse_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGPIPE, SIGTERM, SIGINT, SIGHUP}) {
    sigaddset(&signals, signal);
  }
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

Http_answer failed(const std::string& why) {
  Http_answer answer;
  answer.failure = why;
  return answer;
}

// What a call's thread and the game share. The thread writes the answer once; the game reads it
// once it is there, or takes the call for failed at its deadline.
struct Call_state {
  std::mutex mutex;
  bool finished = false;
  Http_answer answer;
  Clock::time_point deadline;
  std::unique_ptr<httplib::ClientImpl> client;
};

// The calls being made. A thread of its own cuts off each one at its deadline (its connection
// shut, so that a server that never answers holds no thread for long), and the program's end
// cuts them all off rather than wait for them.
class Calls_in_flight {
 public:
  static Calls_in_flight& all() {
    // Never destroyed: threads still running at the program's end may look at it.
    static Calls_in_flight* const calls = new Calls_in_flight;
    return *calls;
  }

  void add(const std::shared_ptr<Call_state>& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
    ++running_;
    if (!watching_) {
      watching_ = true;
      std::thread([this] { watch(); }).detach();
      std::atexit([] { all().end_all(); });
    }
    woken_.notify_all();
  }

  void finished(const std::shared_ptr<Call_state>& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.remove(call);
    --running_;
    woken_.notify_all();
  }

 private:
  void watch() {
    refuse_signals();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ending_) {
      Clock::time_point next = Clock::now() + std::chrono::seconds(60);
      for (const std::shared_ptr<Call_state>& call : calls_) {
        if (call->deadline <= Clock::now()) {
          call->client->stop();
        } else {
          next = std::min(next, call->deadline);
        }
      }
      woken_.wait_until(lock, next);
    }
  }

  // Every call is cut off; the threads get a moment to see it, then the program ends whatever
  // they do (a name still being looked up cannot be cut off).
  void end_all() {
    std::unique_lock<std::mutex> lock(mutex_);
    ending_ = true;
    for (const std::shared_ptr<Call_state>& call : calls_) {
      call->client->stop();
    }
    woken_.notify_all();
    woken_.wait_for(lock, std::chrono::milliseconds(200), [this] { return running_ == 0; });
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  std::list<std::shared_ptr<Call_state>> calls_;
  int running_ = 0;
  bool watching_ = false;
  bool ending_ = false;
};

void make_call(const std::shared_ptr<Call_state>& call, httplib::Request request) {
  refuse_signals();
  std::string received;
  bool over = false;
  request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    if (received.size() + length > most_answer_bytes) {
      over = true;
      return false;
    }
    received.append(data, length);
    return true;
  };
  const httplib::Result result = call->client->send(request);
  Http_answer answer;
  if (result) {
    answer.status = result->status;
    answer.body = std::move(received);
  } else {
    const bool late = Clock::now() >= call->deadline;
    answer = failed(over ? too_large : late ? too_slow : unreachable);
  }
  {
    std::lock_guard<std::mutex> lock(call->mutex);
    if (!call->finished) {
      call->finished = true;
      call->answer = std::move(answer);
    }
  }
  Calls_in_flight::all().finished(call);
}

class Desktop_call : public Http_call {
 public:
  explicit Desktop_call(std::shared_ptr<Call_state> state) : state_(std::move(state)) {}

  bool done() override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (!state_->finished && Clock::now() >= state_->deadline) {
      // Whatever the thread still waits for, the game has waited long enough.
      state_->finished = true;
      state_->answer = failed(too_slow);
    }
    return state_->finished;
  }

  Http_answer answer() override {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->finished ? state_->answer : failed("the answer has not come yet");
  }

 private:
  std::shared_ptr<Call_state> state_;
};

// A call that failed before it began.
class Failed_call : public Http_call {
 public:
  explicit Failed_call(std::string why) : why_(std::move(why)) {}
  bool done() override { return true; }
  Http_answer answer() override { return failed(why_); }

 private:
  std::string why_;
};

}  // namespace

std::unique_ptr<Http_call> start_http_call(const std::string& method, const std::string& url,
                                           const std::string& body) {
  Web_address address;
  if (!read_web_address(url, address) || (method != "GET" && method != "POST")) {
    return std::make_unique<Failed_call>("no http:// or https:// address: " + url);
  }
  auto call = std::make_shared<Call_state>();
  call->deadline = Clock::now() + std::chrono::seconds(answer_seconds);
  if (address.tls) {
    call->client = std::make_unique<Tls_client>(address.host, address.port, call->deadline);
  } else {
    call->client = std::make_unique<Plain_client>(address.host, address.port, call->deadline);
  }
  httplib::ClientImpl& client = *call->client;
  client.set_connection_timeout(answer_seconds);
  client.set_read_timeout(answer_seconds);
  client.set_write_timeout(answer_seconds);
  // Only the address given: no redirect is followed, nothing is unpacked, nothing kept open.
  client.set_follow_location(false);
  client.set_decompress(false);
  client.set_keep_alive(false);
  client.set_url_encode(false);

  httplib::Request request;
  request.method = method;
  request.path = address.path;
  if (!body.empty()) {
    request.body = body;
    request.set_header("Content-Type", "application/octet-stream");
  }
  Calls_in_flight::all().add(call);
  std::thread([call, request = std::move(request)]() mutable {
    make_call(call, std::move(request));
  }).detach();
  return std::make_unique<Desktop_call>(call);
}
