#include "program/data_lock.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int open_for_reading(const char* folder) {
  return open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The lock file, made when missing. Never a link followed elsewhere, nor a FIFO that would make
// the start wait: only a regular file of the folder's own.
int open_lock_file(const char* folder) {
  const std::string path = std::string(folder) + "/" + data_lock_file;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  struct stat about {};
  if (fd >= 0 && (fstat(fd, &about) != 0 || !S_ISREG(about.st_mode))) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// Locks what `fd` opened, or closes it. When it cannot be locked, errno says why.
Data_lock::Outcome lock(int fd) {
  if (fd < 0) {
    return Data_lock::Outcome::unlockable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    return Data_lock::Outcome::locked;
  }
  const int why = errno;
  close(fd);
  errno = why;
  return why == EWOULDBLOCK ? Data_lock::Outcome::held_elsewhere : Data_lock::Outcome::unlockable;
}

}  // namespace

Data_lock::~Data_lock() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

Data_lock::Outcome Data_lock::take(const char* folder) {
  struct stat about {};
  if (lstat(folder, &about) != 0 && errno == ENOENT) {
    return Outcome::nothing_there;
  }
  if (stat(folder, &about) != 0) {
    return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? Outcome::not_a_folder
                                                                 : Outcome::unlockable;
  }
  if (!S_ISDIR(about.st_mode)) {
    return Outcome::not_a_folder;
  }
  int fd = (open_folder_ != nullptr ? open_folder_ : open_for_reading)(folder);
  Outcome outcome = lock(fd);
  if (outcome == Outcome::unlockable) {
    // The folder itself cannot be locked (no read permission, say): its lock file stands in.
    fd = open_lock_file(folder);
    outcome = lock(fd);
  }
  if (outcome != Outcome::locked) {
    return outcome;
  }
  if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = fd;
  return Outcome::locked;
}
