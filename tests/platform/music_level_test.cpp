/*
 * Plays buffers of given lengths through a music level's glide, checking the level after each and
 * that the glide has arrived after the last.
 */
#include "platform/sound/music_level.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Glide {
  const char* what;
  Music_level level;
  std::vector<long> played;  // the buffers the mixer plays, one after another
  // Needs one entry for each buffer in played.
  std::vector<int> heard;    // the level after each
};

// GoogleTest calls this to name a failing row by its words instead of dumping its bytes.
void PrintTo(const Glide& glide, std::ostream* out) {
  *out << glide.what;
}

class Music_level_test : public ::testing::TestWithParam<Glide> {};

TEST_P(Music_level_test, MovesByTheFramesPlayedAndStopsWhereItWasSent) {
  // A copy, as advance() changes the level and GetParam() is const.
  Music_level level = GetParam().level;
  std::vector<int> heard;
  for (long frames : GetParam().played) {
    level.advance(frames);
    heard.push_back(level.now());
  }
  EXPECT_EQ(heard, GetParam().heard);
  EXPECT_TRUE(level.arrived());
}

INSTANTIATE_TEST_SUITE_P(
    Glides, Music_level_test,
    ::testing::Values(
        Glide{"down to a third in four buffers",
              {63, 21, 4096, 0},
              {1024, 1024, 1024, 1024},
              {53, 42, 32, 21}},
        Glide{"up again, with a buffer past the end", {21, 63, 4096, 0}, {2048, 4096}, {42, 63}},
        Glide{"at once", {63, 0, 0, 0}, {1024}, {0}},
        Glide{"longer buffers than any glide", {0, 128, 100, 0}, {0x7fffffffL}, {128}}));

}  // namespace
