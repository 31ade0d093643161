#include <emscripten.h>

#include <cctype>

#include "platform/net/http_call.h"

// In the browser the page's fetch makes the call (packaging/web/fetching.js). It runs on the
// page's own loop of events, which the game gives back to at every sleep: nothing here waits,
// done() only looks whether the answer has come. The page holds each call's answer until the
// game has taken it, or has given up on the call, which ends it there.
// Its names on Module, shared with the page: packaging/web/page_contract.md.

// clang-format off
EM_JS(int, velmo_http_start, (const char* method, const char* url, const char* body, int length,
                              int most_bytes, int most_ms), {
  var calls = Module['velmoHttpCalls'] = Module['velmoHttpCalls'] || { next: 1, of: {} };
  var id = calls.next;
  calls.next += 1;
  var ask = { method: UTF8ToString(method), body: HEAPU8.slice(body, body + length),
              most: most_bytes, ms: most_ms };
  var call = calls.of[id] = { state: 0, status: 0, bytes: null, ask: ask };
  var states = { unreachable: 2, late: 3, large: 4 };
  Module['velmoFetch'](UTF8ToString(url), ask).then(function (answer) {
    call.state = 1;
    call.status = answer.status;
    call.bytes = answer.bytes;
  }, function (error) {
    call.state = states[error.velmoWhy] || 2;
  });
  return id;
});

EM_JS(int, velmo_http_state, (int id), {
  var call = Module['velmoHttpCalls'].of[id];
  return call ? call.state : 2;
});

EM_JS(int, velmo_http_status, (int id), { return Module['velmoHttpCalls'].of[id].status; });

EM_JS(int, velmo_http_body_length, (int id), {
  return Module['velmoHttpCalls'].of[id].bytes.length;
});

EM_JS(void, velmo_http_copy_body, (int id, char* into), {
  HEAPU8.set(Module['velmoHttpCalls'].of[id].bytes, into);
});

EM_JS(void, velmo_http_forget, (int id), {
  var calls = Module['velmoHttpCalls'];
  var call = calls.of[id];
  if (call) {
    if (call.state === 0) {
      call.ask.abort();
    }
    delete calls.of[id];
  }
});
// clang-format on

namespace {

// A call's state, as velmo_http_state tells it.
enum Page_call_state { waiting = 0, answered = 1, unreachable = 2, late = 3, too_large = 4 };

bool starts_without_case(const std::string& text, const std::string& start) {
  if (text.size() < start.size()) {
    return false;
  }
  for (size_t at = 0; at < start.size(); ++at) {
    if (std::tolower(static_cast<unsigned char>(text[at])) != start[at]) {
      return false;
    }
  }
  return true;
}

// An http:// or https:// address with a host, and nothing in it that is no part of an address.
bool http_address(const std::string& url) {
  const size_t scheme = starts_without_case(url, "http://")    ? 7
                        : starts_without_case(url, "https://") ? 8
                                                               : 0;
  if (scheme == 0 || url.size() == scheme || url[scheme] == '/') {
    return false;
  }
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
      return false;
    }
  }
  return true;
}

std::string failure_of(int state) {
  switch (state) {
    case late:
      return "the table did not answer within " + std::to_string(answer_seconds) + " s";
    case too_large:
      return "the table's answer is larger than " + std::to_string(most_answer_bytes / 1024) +
             " KiB";
    default:
      return "the table cannot be reached";
  }
}

class Failed_call : public Http_call {
 public:
  explicit Failed_call(std::string failure) { answer_.failure = std::move(failure); }
  bool done() override { return true; }
  Http_answer answer() override { return answer_; }

 private:
  Http_answer answer_;
};

class Page_call : public Http_call {
 public:
  explicit Page_call(int id) : id_(id) {}
  ~Page_call() override { velmo_http_forget(id_); }

  bool done() override {
    if (finished_) {
      return true;
    }
    const int state = velmo_http_state(id_);
    if (state == waiting) {
      return false;
    }
    if (state == answered) {
      answer_.status = velmo_http_status(id_);
      answer_.body.resize(static_cast<size_t>(velmo_http_body_length(id_)));
      if (!answer_.body.empty()) {
        velmo_http_copy_body(id_, answer_.body.data());
      }
    } else {
      answer_.failure = failure_of(state);
    }
    // Taken: the page holds it no longer.
    velmo_http_forget(id_);
    finished_ = true;
    return true;
  }

  Http_answer answer() override {
    if (!done()) {
      return {0, "", "the table has not answered yet"};
    }
    return answer_;
  }

 private:
  int id_;
  bool finished_ = false;
  Http_answer answer_;
};

}  // namespace

std::unique_ptr<Http_call> start_http_call(const std::string& method, const std::string& url,
                                           const std::string& body) {
  if (!http_address(url)) {
    return std::make_unique<Failed_call>("the table's address is no http:// or https:// one");
  }
  if (method != "GET" && method != "POST") {
    return std::make_unique<Failed_call>("a call to the table is a GET or a POST");
  }
  return std::make_unique<Page_call>(
      velmo_http_start(method.c_str(), url.c_str(), body.data(), static_cast<int>(body.size()),
                       static_cast<int>(most_answer_bytes), answer_seconds * 1000));
}
