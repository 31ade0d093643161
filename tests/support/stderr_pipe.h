#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// Catches what is written on stderr while it lives, through a pipe rather than a file: a test that
// limits the size of files (Write_limit) would cut a captured file short. For a few lines only,
// which the pipe holds until they are read.
class Stderr_pipe {
 public:
  Stderr_pipe() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (pipe(ends_) == 0) {
      fcntl(ends_[0], F_SETFL, O_NONBLOCK);
      dup2(ends_[1], STDERR_FILENO);
    }
  }
  ~Stderr_pipe() {
    restore();
    close(ends_[0]);
  }
  Stderr_pipe(const Stderr_pipe&) = delete;
  Stderr_pipe& operator=(const Stderr_pipe&) = delete;

  // Everything written since the start; stderr is the real one again afterwards.
  std::string text() {
    restore();
    std::string read;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(ends_[0], chunk, sizeof chunk)) > 0) {
      read.append(chunk, static_cast<size_t>(n));
    }
    return read;
  }

 private:
  void restore() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      close(ends_[1]);
      saved_ = -1;
    }
  }

  int saved_ = -1;
  int ends_[2] = {-1, -1};
};
