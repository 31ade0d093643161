#include "platform/end_signals.h"

#include <SDL.h>

#include <atomic>

#include <signal.h>

namespace {

constexpr int taken_signals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int signal_count = sizeof taken_signals / sizeof taken_signals[0];

std::atomic<int> ended{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
struct sigaction before[signal_count];
bool taken[signal_count] = {};

void on_end_signal(int) {
  ended.store(1);
}

}  // namespace

End_signals::End_signals() {
  ended.store(0);
  // SDL would make a quit event of SIGINT and SIGTERM itself, and leave SIGHUP to kill the game.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction handler {};
  handler.sa_handler = on_end_signal;
  // A save that a signal interrupts goes on writing.
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  for (const int number : taken_signals) {
    sigaddset(&handler.sa_mask, number);
  }
  for (int k = 0; k < signal_count; ++k) {
    sigaction(taken_signals[k], nullptr, &before[k]);
    taken[k] = before[k].sa_handler != SIG_IGN;
    if (taken[k]) {
      sigaction(taken_signals[k], &handler, nullptr);
    }
  }
}

End_signals::~End_signals() {
  for (int k = 0; k < signal_count; ++k) {
    if (taken[k]) {
      sigaction(taken_signals[k], &before[k], nullptr);
      taken[k] = false;
    }
  }
  ended.store(0);
}

bool end_signal_received() {
  return ended.load() != 0;
}
