#pragma once

#include <memory>
#include <string>

// The game's one way to the network: an HTTP(S) request made in the background, so that no
// screen and no tick ever waits on it. The game looks whether it is done on each pass and reads
// its answer when it is. On the desktop a thread of its own makes it; in the browser, the
// page's fetch.
//
// Only http:// and https:// addresses are asked; every answer is read within `most_answer_bytes`
// and `answer_seconds`, or the call fails. What comes back is data: never a path, never a format.

constexpr size_t most_answer_bytes = 64 * 1024;
constexpr int answer_seconds = 5;

struct Http_answer {
  int status = 0;      // the HTTP status; 0 when no answer came
  std::string body;    // at most most_answer_bytes
  std::string failure; // why no answer came ("the table cannot be reached"); "" when one did
};

class Http_call {
 public:
  virtual ~Http_call() = default;
  // Whether the answer (or the failure) has come.
  virtual bool done() = 0;
  // The answer once done(); an answer with a failure before.
  virtual Http_answer answer() = 0;
};

// Starts `method` ("GET" or "POST") of `url` with `body` (sent as application/octet-stream when
// not empty). Never blocks. A call that cannot even start (an address that is no http(s) one)
// is done at once, with its failure.
std::unique_ptr<Http_call> start_http_call(const std::string& method, const std::string& url,
                                           const std::string& body = "");
