#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace httplib {
struct Request;
}

// What the service takes in a request's body, told from its head alone, before any of the body
// is read. cpp-httplib 0.11 caps a body only when its length is declared and unpacks compressed
// ones, so a chunked or an encoded body is refused, as is one whose length is missing or too
// large: no request makes the service hold more than `largest_body` of a body.
constexpr size_t largest_body = 64 * 1024;

struct Refusal {
  int status;
  std::string error;
};

// Nothing when the request's body may be read; else its status and why.
std::optional<Refusal> refuse_before_body(const httplib::Request& request);
