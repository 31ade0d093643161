/*
 * Seeding fills a ring of 31 words and runs it in; each draw then overwrites one word with a sum.
 */
#include "platform/ground/glibc_rand.h"

namespace {

constexpr int passed_over = 310;

}  // namespace

void Glibc_rand::seed_with(unsigned int seed) {
  int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
  state_[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < lag; ++i) {
    // 16807 * word modulo 2^31 - 1 without overflowing 31 bits (Schrage's method).
    const int32_t high = word / 127773;
    const int32_t low = word % 127773;
    word = 16807 * low - 2836 * high;
    // A word of 127773 splits into high 1 and low 0, giving -2836, which wraps to 2147480811.
    if (word < 0) {
      word += 2147483647;
    }
    state_[i] = static_cast<uint32_t>(word);
  }
  // A reseed may find the taps anywhere in the ring.
  front_ = 3;
  rear_ = 0;
  for (int i = 0; i < passed_over; ++i) {
    next();
  }
}

int Glibc_rand::next() {
  const uint32_t made = state_[front_] + state_[rear_];
  state_[front_] = made;
  front_ = (front_ + 1) % lag;
  rear_ = (rear_ + 1) % lag;
  return static_cast<int>(made >> 1);
}
