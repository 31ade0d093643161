#include "platform/files/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/file_keeping.h"

namespace {

bool write_all(int fd, const std::string& contents) {
  size_t written = 0;
  while (written < contents.size()) {
    const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      if (n == 0) {
        errno = ENOSPC;
      }
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

// A temporary file beside `path` holding `contents`, written to the disk and closed. Returns its
// name, or "" (with errno telling why) when it could not be written whole; then nothing is left
// behind.
std::string write_temporary(const std::string& path, const std::string& contents) {
  before_writing();
  std::vector<char> temporary(path.begin(), path.end());
  const std::string suffix = ".new-XXXXXX";
  temporary.insert(temporary.end(), suffix.begin(), suffix.end());
  temporary.push_back('\0');

  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    return "";
  }
  const bool written = write_all(fd, contents) && settle_written(fd);
  const int write_error = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    const int error = written ? errno : write_error;
    unlink(temporary.data());
    errno = error;
    return "";
  }
  return temporary.data();
}

// Gives up the temporary file, keeping errno as the failure that came before.
bool give_up(const std::string& temporary) {
  const int error = errno;
  unlink(temporary.c_str());
  errno = error;
  return false;
}

}  // namespace

bool replace_file(const std::string& path, const std::string& contents) {
  const std::string temporary = write_temporary(path, contents);
  if (temporary.empty()) {
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    return give_up(temporary);
  }
  after_saving();
  return true;
}

bool create_new_file(const std::string& path, const std::string& contents) {
  const std::string temporary = write_temporary(path, contents);
  if (temporary.empty()) {
    return false;
  }
  // Only a name nobody holds.
  if (!take_free_name(temporary, path)) {
    return give_up(temporary);
  }
  after_saving();
  return true;
}

bool save_file(const std::string& path, const std::string& contents, const char* what) {
  if (replace_file(path, contents)) {
    return true;
  }
  tell_failed_save(what, path);
  return false;
}

void tell_failed_save(const char* what, const std::string& path) {
  std::fprintf(stderr, "velmo: %s could not be saved to %s (%s)\n", what, path.c_str(),
               std::strerror(errno));
  std::fflush(stderr);
}
