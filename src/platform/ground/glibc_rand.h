#pragma once

#include <cstdint>

// The generator behind rand() in the GNU C library, drawn here step for step, so that the game
// draws the same numbers where the C library is another (the browser's): every committed replay
// depends on them. Its additive feedback over the last 31 numbers starts from a seed spread by
// multiplying by 16807 modulo 2^31 - 1, and its first 310 numbers are passed over.
class Glibc_rand {
 public:
  explicit Glibc_rand(unsigned int seed = 1) { seed_with(seed); }

  // As srand(seed): 0 counts as 1.
  void seed_with(unsigned int seed);

  // As rand(): 0 to 2^31 - 1.
  int next();

 private:
  static constexpr int lag = 31;
  uint32_t state_[lag] = {};
  // The ring's two taps as the library keeps them: the next number is made at `front_`, from the
  // number there (31 draws back) and the one at `rear_` (3 draws back).
  int front_ = 3;
  int rear_ = 0;
};
