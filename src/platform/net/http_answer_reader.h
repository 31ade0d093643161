#pragma once

#include <cstddef>
#include <string>

#include "platform/net/http_call.h"
#include "platform/net/http_connection.h"

// Reads an answer from a connection of the desktop's HTTP client: its head, then its body as its
// head says (by its length, in chunks, or to the end of the connection), holding no more than an
// answer may (most_answer_bytes) and waiting no longer than the call's deadline.
class Http_answer_reader {
 public:
  Http_answer_reader(Http_connection& connection, Http_clock::time_point deadline)
      : connection_(connection), deadline_(deadline) {}

  // The answer, or its failure.
  Http_answer read();

 private:
  Http_answer failure_of_the_read() const;
  // The next byte of the connection, through a buffer; false at the end or on a failure.
  bool next_byte(char& byte);
  bool read_head(std::string& head);
  bool take(std::string& body, char byte);
  bool read_exactly(size_t size, std::string& body);
  bool read_to_the_end(std::string& body);
  // A line ended by CRLF, of at most `most` characters.
  bool read_line(std::string& line, size_t most);
  bool read_chunks(std::string& body);

  Http_connection& connection_;
  char buffer_[4096];
  size_t start_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
  bool over_ = false;
  Http_clock::time_point deadline_;
};
