/*
 * Decides which web pages may read the service's answers and send flights to it, and writes the
 * CORS headers that tell the browser so. may_send holds the one rule about senders: both the
 * preflight's answer and the headers of the POST that follows go by it, so the two agree. The
 * allowed origins are fixed at construction, and the methods only read them.
 */
#include "scores/http/cross_origin.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <regex>

#include "scores/http/json_views.h"

namespace {

constexpr const char* flights_path = "/api/flights";

bool starts_with(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The headers a preflight asks to send, each one a sending page may set: only the type of the
// body. (A browser names none of its own, such as Content-Length, here.)
bool headers_allowed(const std::string& asked) {
  size_t at = 0;
  // An empty list passes, since its one name is empty. For "Content-Type, X-A" the first comma is
  // at 12, the next name starts at 13, and X-A is refused once its blank is trimmed.
  while (at <= asked.size()) {
    const size_t comma = std::min(asked.find(',', at), asked.size());
    std::string name = asked.substr(at, comma - at);
    name.erase(0, name.find_first_not_of(" \t"));
    // For a name of blanks only, npos + 1 wraps to 0 and the erase works on an empty string.
    name.erase(name.find_last_not_of(" \t") + 1);
    if (!name.empty() && lower(name) != "content-type") {
      return false;
    }
    at = comma + 1;
  }
  return true;
}

}  // namespace

bool valid_origin(const std::string& text) {
  static const std::regex origin(
      R"(https?://([A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?)");
  // The length is tested first, so a long text never reaches the regex.
  return text == "*" || (text.size() < 300 && std::regex_match(text, origin));
}

Cross_origin::Cross_origin(std::vector<std::string> allowed) : allowed_(std::move(allowed)) {}

bool Cross_origin::may_send(const std::string& origin) const {
  // A request without an Origin header gives an empty string here, which even "*" does not let
  // through.
  if (origin.empty()) {
    return false;
  }
  // A browser writes an origin's scheme and host in lower case.
  const std::string asked = lower(origin);
  return std::any_of(allowed_.begin(), allowed_.end(), [&](const std::string& allowed) {
    return allowed == "*" || lower(allowed) == asked;
  });
}

void Cross_origin::add_headers(const httplib::Request& request, httplib::Response& response) const {
  const bool reading = request.method == "GET" || request.method == "HEAD";
  if (reading && starts_with(request.path, "/api/")) {
    response.set_header("Access-Control-Allow-Origin", "*");
    return;
  }
  if (request.method == "POST" && request.path == flights_path) {
    // Every answer to a POST, its refusals too: a page that may send is told why not.
    response.set_header("Vary", "Origin");
    const std::string origin = request.get_header_value("Origin");
    if (may_send(origin)) {
      // The header takes a single origin, so the asking one is echoed instead of the list. That
      // makes the answer depend on the asker, hence the Vary that keeps caches from handing it to
      // another origin.
      response.set_header("Access-Control-Allow-Origin", origin);
      response.set_header("Access-Control-Expose-Headers", "Location, Retry-After");
    }
  }
}

void Cross_origin::answer_preflight(const httplib::Request& request,
                                    httplib::Response& response) const {
  // Set before the decision, so that a cached refusal is not reused for another origin either.
  response.set_header("Vary", "Origin");
  const std::string origin = request.get_header_value("Origin");
  if (!may_send(origin) || request.get_header_value("Access-Control-Request-Method") != "POST" ||
      !headers_allowed(request.get_header_value("Access-Control-Request-Headers"))) {
    response.status = 403;
    response.set_content(error_body("pages of this origin may not send flights here (velmo-scores "
                                    "serve --allow-origin ORIGIN lets them)"),
                         "application/json");
    return;
  }
  response.status = 204;
  response.set_header("Access-Control-Allow-Origin", origin);
  response.set_header("Access-Control-Allow-Methods", "POST");
  response.set_header("Access-Control-Allow-Headers", "Content-Type");
  // The browser may keep this permission for 600 seconds before it asks again.
  response.set_header("Access-Control-Max-Age", "600");
}
