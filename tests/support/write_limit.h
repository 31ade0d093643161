#pragma once

#include <csignal>

#include <sys/resource.h>

// While it lives, no file of this process may grow past `bytes`: writes beyond fail as they
// would on a full disk (even for root, unlike a read-only folder). The signal the system sends
// for such a write is left at its default, which ends the process: the game itself must turn it
// into a failed write.
class Write_limit {
 public:
  explicit Write_limit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~Write_limit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  Write_limit(const Write_limit&) = delete;
  Write_limit& operator=(const Write_limit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};
