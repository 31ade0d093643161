#include "platform/ground/glibc_rand.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The desktop's C library is the GNU one: its rand() is what Glibc_rand must draw, number for
// number, far past where the game's flights have come (a replay restores millions of draws).
class Glibc_rand_test : public ::testing::TestWithParam<unsigned int> {};

TEST_P(Glibc_rand_test, DrawsWhatTheCLibrarysRandDrawsForTheSameSeed) {
  const unsigned int seed = GetParam();
  std::srand(seed);
  Glibc_rand generator(seed);
  constexpr int draws = 3000000;
  int first_difference = -1;
  for (int i = 0; i < draws && first_difference < 0; ++i) {
    if (generator.next() != std::rand()) {
      first_difference = i;
    }
  }
  EXPECT_EQ(first_difference, -1) << "seed " << seed;
}

// 1 is the game's (a program that never seeds draws as if seeded with 1); 0 counts as 1; the
// largest seed overflows the spreading of a careless implementation.
INSTANTIATE_TEST_SUITE_P(Seeds, Glibc_rand_test,
                         ::testing::Values(1u, 0u, 2u, 12345u, 4294967295u));

TEST(Glibc_rand_test, SeedingAgainStartsTheSequenceAgain) {
  Glibc_rand generator;
  const int first = generator.next();
  generator.next();
  generator.seed_with(1);
  EXPECT_EQ(generator.next(), first);
}

}  // namespace
