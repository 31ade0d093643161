#include "platform/ground/sleep.h"

#include <sys/prctl.h>

#include <cerrno>
#include <ctime>

namespace {

constexpr int64_t us_per_s = 1000000;

}  // namespace

int64_t monotonic_us() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * us_per_s + now.tv_nsec / 1000;
}

void sleep_until_us(int64_t deadline_us) {
  timespec deadline{};
  deadline.tv_sec = static_cast<time_t>(deadline_us / us_per_s);
  deadline.tv_nsec = static_cast<long>((deadline_us % us_per_s) * 1000);
  // A signal (one that ends the game, which the next polling pass sees, or a debugger's) only
  // interrupts the sleep; it goes on to the same deadline.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

void sleep_precisely() {
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}
