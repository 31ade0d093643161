/*
 * Passes seeding and drawing straight through to the C library's own generator.
 */
#include "platform/ground/c_rand.h"

#include <cstdlib>

int c_rand() {
  return std::rand();
}

void c_srand(unsigned int seed) {
  std::srand(seed);
}
