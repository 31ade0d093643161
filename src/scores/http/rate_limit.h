#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// How many flights each address may send: `per_minute`, with as many at once after a quiet
// minute (a bucket of that many, filled again at that pace). 0 lets every one through.
class Rate_limit {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Rate_limit(int per_minute) : per_minute_(per_minute) {}

  // Takes one from `address`'s bucket at `now`: true when it had one; else false, and in
  // `retry_after` the whole seconds until it has.
  bool take(const std::string& address, Clock::time_point now, int& retry_after);

 private:
  struct Bucket {
    double left;
    Clock::time_point at;
  };
  // Forgets the buckets that are full again, so that many addresses cost no lasting memory.
  void forget_full(Clock::time_point now);

  const int per_minute_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};
