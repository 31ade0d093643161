#include "base/random.h"

#include <functional>

#include "platform/ground/c_rand.h"

namespace {
uint64_t drawn = 0;
}  // namespace

int game_rand() {
  ++drawn;
  return c_rand();
}

uint64_t random_draws() {
  return drawn;
}

void restart_random() {
  // A generator that was never seeded behaves as if seeded with 1.
  c_srand(1);
  drawn = 0;
}

bool restore_random(uint64_t draws, const std::function<bool()>& go_on) {
  restart_random();
  // Asked every million draws: a few milliseconds apart.
  constexpr uint64_t between_asks = 1u << 20;
  while (drawn < draws) {
    if (go_on && drawn % between_asks == 0 && drawn > 0 && !go_on()) {
      return false;
    }
    game_rand();
  }
  return true;
}
