/*
 * Checks, splits and joins the world table's address as plain string work, with no network access.
 * table_address_problem() cuts the text into scheme, authority and path and returns the first
 * problem it finds. table_host() cuts at the same places but checks nothing, so it relies on an
 * address that has already passed.
 */
#include "base/table_address.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/preferences.h"

namespace {

bool host_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

bool path_character(char c) {
  // strchr() also matches the terminating zero, so a zero byte inside the string has to be ruled
  // out first.
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         (c != '\0' && std::strchr("-._~%/", c) != nullptr);
}

// Where the host starts: after "http://" or "https://"; 0 for neither.
size_t after_scheme(const std::string& address) {
  std::string scheme;
  for (const char c : address.substr(0, 8)) {
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme.rfind("http://", 0) == 0 ? 7 : scheme.rfind("https://", 0) == 0 ? 8 : 0;
}

std::string port_problem(const std::string& port) {
  // Length and digits are tested before atoi(), which therefore sees at most 99999 and cannot
  // overflow.
  if (port.empty() || port.size() > 5 ||
      port.find_first_not_of("0123456789") != std::string::npos || std::atoi(port.c_str()) < 1 ||
      std::atoi(port.c_str()) > 65535) {
    return "its port is no number from 1 to 65535";
  }
  return "";
}

}  // namespace

std::string table_address_problem(const std::string& address) {
  if (address.size() > longest_table_address) {
    return "it is longer than " + std::to_string(longest_table_address) + " characters";
  }
  const size_t host_at = after_scheme(address);
  if (host_at == 0) {
    return "it does not start with http:// or https://";
  }
  const size_t path_at = std::min(address.find('/', host_at), address.size());
  const std::string authority = address.substr(host_at, path_at - host_at);
  const std::string path = address.substr(path_at);
  if (authority.find('@') != std::string::npos) {
    return "it holds a user name: the table needs none";
  }
  if (!std::all_of(path.begin(), path.end(), path_character)) {
    return "its path holds characters an address cannot";
  }
  for (size_t at = path.find('%'); at != std::string::npos; at = path.find('%', at + 1)) {
    // Two hex digits must follow: in /a%4 the '%' is at 2 and the size is 4, so 2 + 2 >= 4 refuses
    // it.
    if (at + 2 >= path.size() || std::isxdigit(static_cast<unsigned char>(path[at + 1])) == 0 ||
        std::isxdigit(static_cast<unsigned char>(path[at + 2])) == 0) {
      return "its path holds a '%' that is no escape";
    }
  }
  // Brackets come before the search for a colon, since an IPv6 host holds colons itself: in
  // [::1]:8090 the bracket closes at 4 and the port starts at 6.
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos || close == 1 ||
        authority.substr(1, close - 1).find_first_not_of("0123456789abcdefABCDEF:.") !=
            std::string::npos) {
      return "its host is no IPv6 address";
    }
    if (close + 1 == authority.size()) {
      return "";
    }
    return authority[close + 1] == ':' ? port_problem(authority.substr(close + 2))
                                       : "its host is no IPv6 address";
  }
  const size_t colon = authority.find(':');
  const std::string host = authority.substr(0, colon);
  if (host.empty()) {
    return "it names no host";
  }
  if (!std::all_of(host.begin(), host.end(), host_character) || host.front() == '.' ||
      host.front() == '-') {
    return "its host holds characters a host name cannot";
  }
  return colon == std::string::npos ? "" : port_problem(authority.substr(colon + 1));
}

bool address_character(int c) {
  // The range test comes first: isalnum() is not defined for every int, and strchr() would match a
  // zero.
  return c > 0 && c < 128 &&
         (std::isalnum(c) != 0 || std::strchr(":/.-_~%[]", static_cast<char>(c)) != nullptr);
}

std::string table_url(const std::string& address, const std::string& path) {
  std::string base = address;
  while (!base.empty() && base.back() == '/') {
    base.pop_back();
  }
  return base + path;
}

std::string table_host(const std::string& address) {
  const size_t host_at = after_scheme(address);
  const size_t path_at = std::min(address.find('/', host_at), address.size());
  return address.substr(host_at, path_at - host_at);
}

bool take_table_address_variable(Preferences& run) {
  const char* given = std::getenv(table_address_variable);
  // An empty variable counts as unset, without a message.
  if (given == nullptr || given[0] == '\0') {
    return false;
  }
  const std::string problem = table_address_problem(given);
  if (!problem.empty()) {
    // Told without the address itself: it may hold anything.
    std::fprintf(stderr, "velmo: %s is no world table's address (%s); it is left out\n",
                 table_address_variable, problem.c_str());
    std::fflush(stderr);
    return false;
  }
  run.world_table = given;
  return true;
}
