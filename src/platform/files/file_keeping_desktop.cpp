#include "platform/files/file_keeping.h"

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

void before_writing() {
  // A file-size limit (ulimit -f) would otherwise end the game with SIGXFSZ at the first write
  // past it. Ignored, the write fails with EFBIG instead, and that is a failed save like any
  // other. Asked for at every write, since nothing else of the game may have set it back.
  std::signal(SIGXFSZ, SIG_IGN);
}

bool settle_written(int fd) {
  // mkstemp makes the file private; a saved game is an ordinary file of the player's.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  return fsync(fd) == 0;
}

bool take_free_name(const std::string& temporary, const std::string& path) {
  // A link fails when the name is taken, where a rename would replace.
  if (link(temporary.c_str(), path.c_str()) != 0) {
    return false;
  }
  unlink(temporary.c_str());
  return true;
}

void after_saving() {}
