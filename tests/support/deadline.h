#pragma once

#include <chrono>

// The deadlines every wait of the end-to-end tests has, on the steady clock.
namespace waits {

using Clock = std::chrono::steady_clock;

// The moment `seconds` from now.
inline Clock::time_point after(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Milliseconds from now to `deadline`, at least 0, for poll().
inline int milliseconds_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace waits
