#include "platform/net/http_call.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/http_answer_reader.h"
#include "platform/net/http_connection.h"
#include "platform/net/http_failures.h"
#include "platform/net/web_address.h"

// The desktop's call: a small HTTP/1.1 client of the game's own, over the system's sockets and,
// for https://, OpenSSL, on a thread of its own: one request a connection (http_connection.h),
// every wait on the network bounded by the call's deadline, and no more read than an answer may
// hold (http_answer_reader.h). (cpp-httplib's client was the first choice: its library sets
// OpenSSL up as it loads, and a game so started hung, under AddressSanitizer, in the process SDL
// forks to show a message box. OpenSSL is set up when the first https:// call is made, and not
// before.)

namespace {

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
  Http_clock::time_point deadline;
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
    http_calls_ending = true;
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
    Http_connection connection(call->deadline);
    if (!connection.open(address)) {
      answer = failed(Http_clock::now() >= call->deadline ? http_too_slow : http_unreachable);
    } else if (!connection.write_all(request)) {
      answer = failed(Http_clock::now() >= call->deadline ? http_too_slow : http_unreachable);
    } else {
      answer = Http_answer_reader(connection, call->deadline).read();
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
    if (!state_->finished && Http_clock::now() >= state_->deadline) {
      // Whatever the thread still waits for, the game has waited long enough.
      state_->finished = true;
      state_->answer = failed(http_too_slow);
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
  call->deadline = Http_clock::now() + std::chrono::seconds(answer_seconds);
  Calls_running::all().started();
  std::thread(make_call, call, address, request_of(method, address, body)).detach();
  return std::make_unique<Desktop_call>(call);
}
