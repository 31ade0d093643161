#include "platform/ground/c_rand.h"
#include "platform/ground/glibc_rand.h"

// The browser's C library (musl) draws other numbers than the desktop's for the same seed.

namespace {

Glibc_rand generator;

}  // namespace

int c_rand() {
  return generator.next();
}

void c_srand(unsigned int seed) {
  generator.seed_with(seed);
}
