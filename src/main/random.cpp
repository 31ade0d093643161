#include "main/random.h"

#include <cstdlib>

namespace {
uint64_t drawn = 0;
}  // namespace

int game_rand() {
  ++drawn;
  return std::rand();
}

uint64_t random_draws() {
  return drawn;
}

void restart_random() {
  // A generator that was never seeded behaves as if seeded with 1.
  std::srand(1);
  drawn = 0;
}

void restore_random(uint64_t draws) {
  restart_random();
  while (drawn < draws) {
    game_rand();
  }
}
