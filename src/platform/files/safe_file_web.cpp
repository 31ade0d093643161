#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/safe_file.h"

// In the browser the game's files live in memory, under a folder the page keeps in the browser's
// IndexedDB (packaging/web/pre.js mounts it). A save is made whole as on the desktop (a temporary
// file beside it, which then takes the name), and then handed to IndexedDB at once: the browser
// copies asynchronously, and a tab closed before a later save would otherwise lose this one.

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

// A temporary file beside `path` holding `contents`, closed. Returns its name, or "" (with errno
// telling why) when it could not be written whole; then nothing is left behind.
std::string write_temporary(const std::string& path, const std::string& contents) {
  std::vector<char> temporary(path.begin(), path.end());
  const std::string suffix = ".new-XXXXXX";
  temporary.insert(temporary.end(), suffix.begin(), suffix.end());
  temporary.push_back('\0');

  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    return "";
  }
  const bool written = write_all(fd, contents);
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

bool give_up(const std::string& temporary) {
  const int error = errno;
  unlink(temporary.c_str());
  errno = error;
  return false;
}

// Copies what changed in the kept folder to IndexedDB (the page queues a copy asked for while
// another runs).
void keep_in_browser() {
  EM_ASM({
    if (Module.velmoKeepFiles) {
      Module.velmoKeepFiles();
    }
  });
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
  keep_in_browser();
  return true;
}

bool create_new_file(const std::string& path, const std::string& contents) {
  const std::string temporary = write_temporary(path, contents);
  if (temporary.empty()) {
    return false;
  }
  // The browser's file system has no hard links; the page's one thread is the only writer, so a
  // name free now is still free at the rename.
  struct stat taken {};
  if (lstat(path.c_str(), &taken) == 0) {
    errno = EEXIST;
    return give_up(temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    return give_up(temporary);
  }
  keep_in_browser();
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
