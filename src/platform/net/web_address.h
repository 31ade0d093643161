#pragma once

#include <string>

// An address the desktop's HTTP client is asked to call, as it takes it apart.
struct Web_address {
  bool tls = false;
  std::string host;  // an IPv6 address without its brackets
  bool ip = false;   // the host is an address, not a name
  int port = 0;
  std::string path;  // from its first '/', the query included; "/" when it has none
};

// http://HOST[:PORT][/PATH] or https://...; the scheme in any case. No user name or password
// (nothing secret goes in an address), no fragment. False, with `address` of no use, for any
// other text.
bool read_web_address(const std::string& url, Web_address& address);
