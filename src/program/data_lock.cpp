#include "program/data_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Data_lock::~Data_lock() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool Data_lock::take(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held_elsewhere = errno == EWOULDBLOCK;
    close(fd);
    return !held_elsewhere;
  }
  if (fd_ >= 0) {
    close(fd_);
  }
  fd_ = fd;
  return true;
}
