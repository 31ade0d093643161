/*
 * Takes the text apart from left to right: the scheme, then host and port up to the first '/',
 * then the path. Each part is checked as it is cut out, and the first misfit ends the reading with
 * false, leaving the address half filled.
 */
#include "platform/net/web_address.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool host_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

// What a path and its query may hold as they are sent: no blank, no control character, no
// quote or angle bracket, nothing beyond ASCII; '%' escapes the rest.
bool path_character(char c) {
  static const char others[] = "-._~!$&'()*+,;=:@/%?";
  // strchr() also finds the string's closing zero, so '\0' is ruled out first. '#' is not listed,
  // which is what refuses a fragment.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         (c != '\0' && std::strchr(others, c) != nullptr);
}

}  // namespace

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
  // An empty authority has failed above as an empty host, so back() has a character to read.
  // "host:" fails here; five digits at most keep atoi() within an int, and 99999 falls to the
  // range check.
  if (!port.empty() || authority.back() == ':') {
    if (port.empty() || port.size() > 5 ||
        port.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    address.port = std::atoi(port.c_str());
  }
  return address.port >= 1 && address.port <= 65535;
}
