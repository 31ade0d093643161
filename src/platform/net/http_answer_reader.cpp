/*
 * Turns the bytes of a connection into one Http_answer. read() takes the head, picks from it one
 * of three ways to read the body, and reports a failure if that body does not come whole.
 * Everything goes through next_byte and its buffer, so bytes that arrive along with the head are
 * kept for the body. The helpers return only true or false; over_, ended_ and the deadline tell
 * afterwards why reading stopped. That state is never reset, so a reader serves for one answer.
 */
#include "platform/net/http_answer_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "platform/net/http_failures.h"

namespace {

// Beside the answer's body, room for its status line and headers.
constexpr size_t most_head_bytes = 16 * 1024;

Http_answer failure(const char* why) {
  Http_answer answer;
  answer.failure = why;
  return answer;
}

// "HTTP/1.1 200 OK": the status, or 0 for a head that is no answer's.
int status_of(const std::string& head) {
  // In "HTTP/1.1 200 OK" the blank is at index 8 and the status at 9 to 11; the minor version at 7
  // may be anything.
  const bool answer = head.rfind("HTTP/1.", 0) == 0 && head.size() >= 12 && head[8] == ' ' &&
                      std::isdigit(static_cast<unsigned char>(head[9])) != 0 &&
                      std::isdigit(static_cast<unsigned char>(head[10])) != 0 &&
                      std::isdigit(static_cast<unsigned char>(head[11])) != 0;
  return answer ? std::atoi(head.substr(9, 3).c_str()) : 0;
}

// The value of the header `name` (lower case), without the blanks around it; "" when absent.
std::string header(const std::string& head, const std::string& name) {
  // Starting at the first CRLF skips the status line. read_head accepts only a head that ends in
  // an empty line, so a further CRLF is found for each line looked at here.
  size_t at = head.find("\r\n");
  while (at != std::string::npos && at + 2 < head.size()) {
    const size_t end = head.find("\r\n", at + 2);
    const std::string line = head.substr(at + 2, end - at - 2);
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string key = line.substr(0, colon);
      std::transform(key.begin(), key.end(), key.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (key == name) {
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t") + 1);
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return value;
      }
    }
    at = end;
  }
  return "";
}

}  // namespace

Http_answer Http_answer_reader::read() {
  Http_answer answer;
  std::string head;
  // An interim answer (100 Continue) is followed by the real one.
  do {
    if (!read_head(head)) {
      return failure_of_the_read();
    }
    answer.status = status_of(head);
  } while (answer.status >= 100 && answer.status < 200);
  if (answer.status == 0) {
    return failure(http_garbled);
  }
  const std::string length = header(head, "content-length");
  const bool chunked = header(head, "transfer-encoding").find("chunked") != std::string::npos;
  bool whole = false;
  // These two statuses have no body whatever the headers say, and waiting for one could last until
  // the deadline.
  if (answer.status == 204 || answer.status == 304) {
    whole = true;
  } else if (chunked) {
    // Chunks are tried before the length, so a Content-Length sent beside them is ignored.
    whole = read_chunks(answer.body);
  } else if (!length.empty()) {
    // Eighteen digits always fit in 64 bits, and the digit test refuses a sign, which strtoull
    // would accept.
    if (length.size() > 18 || length.find_first_not_of("0123456789") != std::string::npos) {
      return failure(http_garbled);
    }
    const uint64_t size = std::strtoull(length.c_str(), nullptr, 10);
    if (size > most_answer_bytes) {
      return failure(http_too_large);
    }
    whole = read_exactly(static_cast<size_t>(size), answer.body);
  } else {
    whole = read_to_the_end(answer.body);
  }
  if (!whole) {
    return failure_of_the_read();
  }
  return answer;
}

Http_answer Http_answer_reader::failure_of_the_read() const {
  // Size is looked at first: an answer over its limit is told as too large even if the deadline
  // has passed meanwhile.
  return failure(over_                            ? http_too_large
                 : Http_clock::now() >= deadline_ ? http_too_slow
                                                  : http_garbled);
}

bool Http_answer_reader::next_byte(char& byte) {
  if (start_ == end_) {
    const ssize_t got = connection_.read_some(buffer_, sizeof buffer_);
    if (got <= 0) {
      // Zero is an orderly end and a negative count a failure; read_to_the_end depends on the
      // difference.
      ended_ = got == 0;
      return false;
    }
    start_ = 0;
    end_ = static_cast<size_t>(got);
  }
  byte = buffer_[start_++];
  return true;
}

bool Http_answer_reader::read_head(std::string& head) {
  head.clear();
  char byte = 0;
  while (head.size() < 4 || head.compare(head.size() - 4, 4, "\r\n\r\n") != 0) {
    // Tested before each byte, so head never grows past the limit; an interim answer's head counts
    // separately, as head is cleared for the next.
    if (head.size() >= most_head_bytes) {
      over_ = true;
      return false;
    }
    if (!next_byte(byte)) {
      return false;
    }
    head += byte;
  }
  return true;
}

bool Http_answer_reader::take(std::string& body, char byte) {
  if (body.size() >= most_answer_bytes) {
    over_ = true;
    return false;
  }
  body += byte;
  return true;
}

bool Http_answer_reader::read_exactly(size_t size, std::string& body) {
  char byte = 0;
  while (body.size() < size) {
    if (!next_byte(byte) || !take(body, byte)) {
      return false;
    }
  }
  return true;
}

bool Http_answer_reader::read_to_the_end(std::string& body) {
  char byte = 0;
  while (next_byte(byte)) {
    if (!take(body, byte)) {
      return false;
    }
  }
  // Without a length, only an orderly end shows that the body is whole; a failed read would leave
  // it cut short.
  return ended_;
}

bool Http_answer_reader::read_line(std::string& line, size_t most) {
  line.clear();
  char byte = 0;
  while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
    if (line.size() > most || !next_byte(byte)) {
      return false;
    }
    line += byte;
  }
  line.resize(line.size() - 2);
  return true;
}

bool Http_answer_reader::read_chunks(std::string& body) {
  std::string line;
  for (;;) {
    if (!read_line(line, 256)) {
      return false;
    }
    // Anything after ';' is a chunk extension and is dropped: "1a;x=y" gives "1a", 26 bytes. Eight
    // hex digits at the most keep the number within 32 bits.
    const std::string size_text = line.substr(0, line.find(';'));
    if (size_text.empty() || size_text.size() > 8 ||
        size_text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      return false;
    }
    const size_t size = std::strtoul(size_text.c_str(), nullptr, 16);
    if (size == 0) {
      return true;  // trailers, if any, are left unread: the connection closes
    }
    // The subtraction cannot wrap, because take() never lets body grow past most_answer_bytes.
    if (size > most_answer_bytes - body.size()) {
      over_ = true;
      return false;
    }
    // read_exactly wants the body's total size, not the chunk's: with 10 bytes held and a chunk of
    // 26, it reads until there are 36. The CRLF closing the chunk must follow at once, so the line
    // read after it has to be empty.
    if (!read_exactly(body.size() + size, body) || !read_line(line, 2) || !line.empty()) {
      return false;
    }
  }
}
