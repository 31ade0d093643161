#include "platform/files/safe_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file-size limit (ulimit -f) would otherwise end the game with SIGXFSZ at the first write past
// it. Ignored, the write fails with EFBIG instead, and that is a failed save like any other. Asked
// for at every write, since nothing else of the game may have set it back.
void let_oversized_writes_fail() {
  std::signal(SIGXFSZ, SIG_IGN);
}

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
  let_oversized_writes_fail();
  std::vector<char> temporary(path.begin(), path.end());
  const std::string suffix = ".new-XXXXXX";
  temporary.insert(temporary.end(), suffix.begin(), suffix.end());
  temporary.push_back('\0');

  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    return "";
  }
  // mkstemp makes the file private; a saved game is an ordinary file of the player's.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  const bool written = write_all(fd, contents) && fsync(fd) == 0;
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
  return true;
}

bool create_new_file(const std::string& path, const std::string& contents) {
  const std::string temporary = write_temporary(path, contents);
  if (temporary.empty()) {
    return false;
  }
  // Only a name nobody holds: a link fails when the name is taken, where a rename would replace.
  if (link(temporary.c_str(), path.c_str()) != 0) {
    return give_up(temporary);
  }
  unlink(temporary.c_str());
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
