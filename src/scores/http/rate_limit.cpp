/*
 * Gives each address a bucket that is refilled by arithmetic: take() credits the time since the
 * address's last call, so no timer is needed. One mutex covers the whole of take(), and
 * forget_full() relies on it, as it locks nothing itself.
 */
#include "scores/http/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace {

// Past so many addresses remembered, those whose bucket is full are forgotten.
constexpr size_t addresses_kept = 10000;

}  // namespace

bool Rate_limit::take(const std::string& address, Clock::time_point now, int& retry_after) {
  if (per_minute_ <= 0) {
    return true;
  }
  const double per_second = per_minute_ / 60.0;
  const std::lock_guard<std::mutex> hold(mutex_);
  if (buckets_.size() >= addresses_kept) {
    forget_full(now);
  }
  const auto found = buckets_.find(address);
  Bucket bucket{static_cast<double>(per_minute_), now};
  if (found != buckets_.end()) {
    bucket = found->second;
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    bucket.left = std::min<double>(per_minute_, bucket.left + std::max(0.0, seconds) * per_second);
    bucket.at = now;
  }
  if (bucket.left < 1) {
    // At 30 a minute 0.5 comes back each second, so a bucket with 0.25 left waits 0.75 / 0.5 = 1.5
    // s, told as 2. Rounding down would invite a retry that fails again.
    retry_after = std::max(1, static_cast<int>(std::ceil((1 - bucket.left) / per_second)));
    buckets_[address] = bucket;
    return false;
  }
  bucket.left -= 1;
  buckets_[address] = bucket;
  return true;
}

void Rate_limit::forget_full(Clock::time_point now) {
  const double per_second = per_minute_ / 60.0;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    const double seconds = std::chrono::duration<double>(now - it->second.at).count();
    if (it->second.left + seconds * per_second >= per_minute_) {
      it = buckets_.erase(it);
    } else {
      ++it;
    }
  }
}
