#pragma once

#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

// What pages of other origins may do with the service from a browser. Reading the tables and
// the flights (every GET of /api/) is open to any page: it is what the service shows everyone.
// Sending a flight is open only to the origins the service was started with
// (`--allow-origin`): a browser asks first (a preflight OPTIONS, since a flight's bytes are
// application/octet-stream), and POSTs them only when the answer names the page's origin. A
// POST the browser sends is still refused or taken by every check of its head and body, as any
// client's: these headers only say who may read the answer.
class Cross_origin {
 public:
  // Each an origin as browsers write it (http://127.0.0.1:8080), or "*" for any page.
  explicit Cross_origin(std::vector<std::string> allowed);

  // Whether a page of `origin` may send flights.
  bool may_send(const std::string& origin) const;
  // Adds to `response` the headers that let the page that asked `request` read it, where it
  // may.
  void add_headers(const httplib::Request& request, httplib::Response& response) const;
  // Answers the browser's question whether a page may POST a flight.
  void answer_preflight(const httplib::Request& request, httplib::Response& response) const;

 private:
  std::vector<std::string> allowed_;
};

// Whether `text` is an origin `--allow-origin` takes: "*", or http(s)://HOST[:PORT] without a
// path.
bool valid_origin(const std::string& text);
