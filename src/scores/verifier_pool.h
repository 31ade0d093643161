#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scores/http/metrics.h"

// The service's own verifiers: processes of this program (`velmo-scores verify`), each in a
// process group of its own so that a Ctrl+C in the terminal reaches the service alone, started
// again when one ends, and stopped with the service. What each tells of its flights goes to the
// metrics.
class Verifier_pool {
 public:
  // `arguments` start each verifier, after the program: {"verify", "--data", DIR, ...}.
  Verifier_pool(std::vector<std::string> arguments, int count, Metrics& metrics);
  ~Verifier_pool();
  Verifier_pool(const Verifier_pool&) = delete;
  Verifier_pool& operator=(const Verifier_pool&) = delete;

  void start();
  // Asks each verifier to stop (it ends the flight it flies first); kills those that have not
  // ended after `grace`.
  void stop();

 private:
  using Clock = std::chrono::steady_clock;
  struct Verifier {
    pid_t pid = 0;
    int output = -1;
    std::string partial;  // a line not ended yet
    Clock::time_point start_at{};
  };

  void watch();
  void spawn(Verifier& verifier);
  void read_output(Verifier& verifier);
  void reap(Verifier& verifier, bool stopping);

  const std::vector<std::string> arguments_;
  Metrics& metrics_;
  std::vector<Verifier> verifiers_;
  std::atomic<bool> stopping_{false};
  std::thread watcher_;
};
