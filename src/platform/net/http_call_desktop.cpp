#include "platform/net/http_call.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

// A small HTTP/1.1 client of the game's own, over the system's sockets and, for https://,
// OpenSSL: one request a connection, every wait on the network bounded by the call's deadline,
// and no more read than an answer may hold. (cpp-httplib's client was the first choice: its
// library sets OpenSSL up as it loads, and a game so started hung, under AddressSanitizer, in the
// process SDL forks to show a message box. OpenSSL is set up here when the first https:// call is
// made, and not before.)

namespace {

using Clock = std::chrono::steady_clock;

// Beside the answer's body, room for its status line and headers.
constexpr size_t most_head_bytes = 16 * 1024;

const char* const unreachable = "no connection could be made";
const char* const too_slow = "no answer within 5 s";
const char* const too_large = "the answer is larger than 64 KiB";
const char* const garbled = "the answer is no HTTP answer";

// An address as the call takes it apart.
struct Web_address {
  bool tls = false;
  std::string host;  // an IPv6 address without its brackets
  bool ip = false;   // the host is an address, not a name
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
    address.ip = true;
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
    address.ip = address.host.find_first_not_of("0123456789.") == std::string::npos;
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

// The program is ending: every wait gives up at once.
std::atomic<bool> ending{false};

// Waits until `fd` is ready for `events`, until `deadline` at the most; false when it is not.
bool wait_for(int fd, short events, Clock::time_point deadline) {
  pollfd waiting{fd, events, 0};
  while (!ending) {
    // Rounded up: a wait that ended early would be taken for a failure before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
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

// One request's connection, plain or through TLS, each of its waits bounded by the deadline.
class Connection {
 public:
  explicit Connection(Clock::time_point deadline) : deadline_(deadline) {}
  ~Connection() {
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
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool open(const Web_address& address) {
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
    for (const addrinfo* at = found; at != nullptr && fd_ < 0 && !ending; at = at->ai_next) {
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

  bool write_all(const std::string& bytes) {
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

  // Some bytes into `into`, up to `most`: their count, 0 at the end of the answer, -1 when the
  // connection failed or the deadline passed.
  ssize_t read_some(char* into, size_t most) {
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

 private:
  void connect_to(const addrinfo& at) {
    const int fd =
        socket(at.ai_family, at.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at.ai_protocol);
    if (fd < 0) {
      return;
    }
    int error = 0;
    socklen_t length = sizeof error;
    const bool connected =
        connect(fd, at.ai_addr, at.ai_addrlen) == 0 ||
        (errno == EINPROGRESS && wait_for(fd, POLLOUT, deadline_) &&
         getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0);
    if (connected) {
      fd_ = fd;
    } else {
      close(fd);
    }
  }

  bool start_tls(const Web_address& address) {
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

  // Waits for what TLS wants; false for any other error, or at the deadline.
  bool wait_for_tls(int error) {
    if (error == SSL_ERROR_WANT_READ) {
      return wait_for(fd_, POLLIN, deadline_);
    }
    if (error == SSL_ERROR_WANT_WRITE) {
      return wait_for(fd_, POLLOUT, deadline_);
    }
    ERR_clear_error();
    return false;
  }

  ssize_t write_some(const char* bytes, size_t count) {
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

  Clock::time_point deadline_;
  int fd_ = -1;
  SSL_CTX* context_ = nullptr;
  SSL* ssl_ = nullptr;
};

// Reads an answer from `connection`: its head, then its body as its head says (by its length,
// in chunks, or to the end of the connection), holding no more than an answer may.
class Answer_reader {
 public:
  Answer_reader(Connection& connection, Clock::time_point deadline)
      : connection_(connection), deadline_(deadline) {}

  // The answer, or its failure.
  Http_answer read() {
    Http_answer answer;
    std::string head;
    // An interim answer (100 Continue) is followed by the real one.
    do {
      if (!read_head(head)) {
        return failure_of_the_read();
      }
      answer.status = status_of(head);
    } while (answer.status >= 100 && answer.status < 200);
    if (answer.status == 0) {
      return failure(garbled);
    }
    const std::string length = header(head, "content-length");
    const bool chunked = header(head, "transfer-encoding").find("chunked") != std::string::npos;
    bool whole = false;
    if (answer.status == 204 || answer.status == 304) {
      whole = true;
    } else if (chunked) {
      whole = read_chunks(answer.body);
    } else if (!length.empty()) {
      if (length.size() > 18 || length.find_first_not_of("0123456789") != std::string::npos) {
        return failure(garbled);
      }
      const uint64_t size = std::strtoull(length.c_str(), nullptr, 10);
      if (size > most_answer_bytes) {
        return failure(too_large);
      }
      whole = read_exactly(static_cast<size_t>(size), answer.body);
    } else {
      whole = read_to_the_end(answer.body);
    }
    if (!whole) {
      return failure_of_the_read();
    }
    return answer;
  }

 private:
  static Http_answer failure(const char* why) {
    Http_answer answer;
    answer.failure = why;
    return answer;
  }

  Http_answer failure_of_the_read() const {
    return failure(over_ ? too_large : Clock::now() >= deadline_ ? too_slow : garbled);
  }

  // The next byte of the connection, through a buffer; false at the end or on a failure.
  bool next_byte(char& byte) {
    if (start_ == end_) {
      const ssize_t got = connection_.read_some(buffer_, sizeof buffer_);
      if (got <= 0) {
        ended_ = got == 0;
        return false;
      }
      start_ = 0;
      end_ = static_cast<size_t>(got);
    }
    byte = buffer_[start_++];
    return true;
  }

  bool read_head(std::string& head) {
    head.clear();
    char byte = 0;
    while (head.size() < 4 || head.compare(head.size() - 4, 4, "\r\n\r\n") != 0) {
      if (head.size() >= most_head_bytes) {
        over_ = true;
        return false;
      }
      if (!next_byte(byte)) {
        return false;
      }
      head += byte;
    }
    return true;
  }

  // "HTTP/1.1 200 OK": the status, or 0 for a head that is no answer's.
  static int status_of(const std::string& head) {
    const bool answer = head.rfind("HTTP/1.", 0) == 0 && head.size() >= 12 && head[8] == ' ' &&
                        std::isdigit(static_cast<unsigned char>(head[9])) != 0 &&
                        std::isdigit(static_cast<unsigned char>(head[10])) != 0 &&
                        std::isdigit(static_cast<unsigned char>(head[11])) != 0;
    return answer ? std::atoi(head.substr(9, 3).c_str()) : 0;
  }

  // The value of the header `name` (lower case), without the blanks around it; "" when absent.
  static std::string header(const std::string& head, const std::string& name) {
    size_t at = head.find("\r\n");
    while (at != std::string::npos && at + 2 < head.size()) {
      const size_t end = head.find("\r\n", at + 2);
      const std::string line = head.substr(at + 2, end - at - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string key = line.substr(0, colon);
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (key == name) {
          std::string value = line.substr(colon + 1);
          value.erase(0, value.find_first_not_of(" \t"));
          value.erase(value.find_last_not_of(" \t") + 1);
          std::transform(value.begin(), value.end(), value.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
          return value;
        }
      }
      at = end;
    }
    return "";
  }

  bool take(std::string& body, char byte) {
    if (body.size() >= most_answer_bytes) {
      over_ = true;
      return false;
    }
    body += byte;
    return true;
  }

  bool read_exactly(size_t size, std::string& body) {
    char byte = 0;
    while (body.size() < size) {
      if (!next_byte(byte) || !take(body, byte)) {
        return false;
      }
    }
    return true;
  }

  bool read_to_the_end(std::string& body) {
    char byte = 0;
    while (next_byte(byte)) {
      if (!take(body, byte)) {
        return false;
      }
    }
    return ended_;
  }

  // A line ended by CRLF, of at most `most` characters.
  bool read_line(std::string& line, size_t most) {
    line.clear();
    char byte = 0;
    while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
      if (line.size() > most || !next_byte(byte)) {
        return false;
      }
      line += byte;
    }
    line.resize(line.size() - 2);
    return true;
  }

  bool read_chunks(std::string& body) {
    std::string line;
    for (;;) {
      if (!read_line(line, 256)) {
        return false;
      }
      const std::string size_text = line.substr(0, line.find(';'));
      if (size_text.empty() || size_text.size() > 8 ||
          size_text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return false;
      }
      const size_t size = std::strtoul(size_text.c_str(), nullptr, 16);
      if (size == 0) {
        return true;  // trailers, if any, are left unread: the connection closes
      }
      if (size > most_answer_bytes - body.size()) {
        over_ = true;
        return false;
      }
      if (!read_exactly(body.size() + size, body) || !read_line(line, 2) || !line.empty()) {
        return false;
      }
    }
  }

  Connection& connection_;
  char buffer_[4096];
  size_t start_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  bool over_ = false;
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
};

// How many calls are being made, so that the program's end can cut them off rather than leave
// them running while the program's own things are taken down.
class Calls_running {
 public:
  static Calls_running& all() {
    // Never destroyed: threads still running at the program's end may look at it.
    static Calls_running* const calls = new Calls_running;
    return *calls;
  }
  void started() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++running_;
    if (!ending_told_) {
      ending_told_ = true;
      std::atexit([] { all().end_all(); });
    }
  }
  void finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    --running_;
    ended_.notify_all();
  }

 private:
  // Every wait gives up now; the threads get a moment to see it (a name still being looked up
  // cannot be cut short), then the program ends whatever they do.
  void end_all() {
    ending = true;
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait_for(lock, std::chrono::milliseconds(200), [this] { return running_ == 0; });
  }

  std::mutex mutex_;
  std::condition_variable ended_;
  int running_ = 0;
  bool ending_told_ = false;
};

std::string request_of(const std::string& method, const Web_address& address,
                       const std::string& body) {
  const bool default_port = address.port == (address.tls ? 443 : 80);
  const std::string host =
      (address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host) +
      (default_port ? "" : ":" + std::to_string(address.port));
  std::string request = method + " " + address.path + " HTTP/1.1\r\nHost: " + host +
                        "\r\nUser-Agent: velmo\r\nAccept: */*\r\nConnection: close\r\n";
  if (method == "POST") {
    if (!body.empty()) {
      request += "Content-Type: application/octet-stream\r\n";
    }
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  }
  return request + "\r\n" + body;
}

void make_call(const std::shared_ptr<Call_state>& call, const Web_address& address,
               const std::string& request) {
  refuse_signals();
  Http_answer answer;
  {
    Connection connection(call->deadline);
    if (!connection.open(address)) {
      answer = failed(Clock::now() >= call->deadline ? too_slow : unreachable);
    } else if (!connection.write_all(request)) {
      answer = failed(Clock::now() >= call->deadline ? too_slow : unreachable);
    } else {
      answer = Answer_reader(connection, call->deadline).read();
    }
  }
  {
    std::lock_guard<std::mutex> lock(call->mutex);
    if (!call->finished) {
      call->finished = true;
      call->answer = std::move(answer);
    }
  }
  Calls_running::all().finished();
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
  Calls_running::all().started();
  std::thread(make_call, call, address, request_of(method, address, body)).detach();
  return std::make_unique<Desktop_call>(call);
}
