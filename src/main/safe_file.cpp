/*
 * Writes the contents to a uniquely named temporary file beside the target, flushes it to disk,
 * and renames it over the target only when every step before has succeeded.
 */
#include "main/safe_file.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool write_all(int fd, const std::string& contents) {
  size_t written = 0;
  while (written < contents.size()) {
    // One write may take only part of the data, so each pass resumes after the bytes already
    // written.
    const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool replace_file(const std::string& path, const std::string& contents) {
  std::vector<char> temporary(path.begin(), path.end());
  const std::string suffix = ".new-XXXXXX";
  temporary.insert(temporary.end(), suffix.begin(), suffix.end());
  temporary.push_back('\0');

  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    return false;
  }
  // mkstemp makes the file private; a saved game is an ordinary file of the player's.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);

  const bool written = write_all(fd, contents) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(temporary.data(), path.c_str()) != 0) {
    std::remove(temporary.data());
    return false;
  }
  return true;
}
