/*
 * Judges a request by its headers alone: first how the body is encoded, then whether its length is
 * given once, readable and small enough.
 */
#include "scores/http/body_limits.h"

#include <httplib.h>

#include <algorithm>

namespace {

// A whole number of bytes, nothing else; over `largest_body` reads as just over it.
bool read_length(const std::string& text, size_t& length) {
  if (text.empty() || text.size() > 20) {
    return false;
  }
  length = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') {
      return false;
    }
    // Capping at each digit keeps the product from overflowing: the value stays at 65537 or less,
    // so the next step reaches 655379 at most. A longer number stays at 65537, which is still over
    // the limit.
    length = std::min(length * 10 + static_cast<size_t>(digit - '0'), largest_body + 1);
  }
  return true;
}

}  // namespace

std::optional<Refusal> refuse_before_body(const httplib::Request& request) {
  if (request.has_header("Transfer-Encoding")) {
    return Refusal{415, "a body is sent whole, with its Content-Length, not in chunks"};
  }
  if (request.has_header("Content-Encoding")) {
    return Refusal{415, "a body is sent as it is, not compressed"};
  }
  const bool takes_body =
      request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
  if (!request.has_header("Content-Length")) {
    // Only these three methods must declare a length; a GET without one passes.
    if (takes_body) {
      return Refusal{411, "a body needs its Content-Length"};
    }
    return std::nullopt;
  }
  if (request.get_header_value_count("Content-Length") != 1) {
    return Refusal{400, "one Content-Length, please"};
  }
  size_t length = 0;
  if (!read_length(request.get_header_value("Content-Length"), length)) {
    return Refusal{400, "the Content-Length is no number of bytes"};
  }
  if (length > largest_body) {
    return Refusal{413, "a flight is at most 64 KiB"};
  }
  return std::nullopt;
}
