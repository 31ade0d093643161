#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "scores/store/store.h"

// What /metrics tells, in Prometheus' text format: the flights of each state (from the store,
// so every service and verifier on it counts) and how long the verifications of this service's
// own verifiers took.
class Metrics {
 public:
  // The upper bounds of the buckets of the verifications' seconds.
  static constexpr std::array<double, 10> bounds = {0.1, 0.2, 0.3, 0.5, 0.75, 1, 2, 5, 10, 20};

  void verification(bool verified, double seconds);
  std::string text(const Flight_counts& counts) const;

 private:
  mutable std::mutex mutex_;
  std::array<int64_t, bounds.size()> buckets_{};
  int64_t count_ = 0;
  double sum_ = 0;
  int64_t verified_ = 0;
  int64_t rejected_ = 0;
};
