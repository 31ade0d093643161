// The last stage of the mix, sample by sample: what it leaves alone, and how it bends the rest.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/sound/limiter.h"

namespace {

TEST(Limiter_test, LeavesEverySampleUpToTheKneeAsItIs) {
  for (const float sample : {0.0f, 0.001f, -0.25f, 0.5f, -0.7f, limiter_knee, -limiter_knee}) {
    EXPECT_EQ(limited(sample), sample);
  }
}

TEST(Limiter_test, BendsLouderSamplesUnderTheCeilingKeepingTheirOrderAndSign) {
  const struct {
    float in;
    float at_least;  // a little bend only, close above the knee
  } rows[] = {
      {0.72f, 0.719f}, {0.8f, 0.77f}, {0.891f, 0.82f}, {1.0f, 0.86f}, {2.0f, 0.889f}, {6.0f, 0.89f},
  };
  float before = limiter_knee;
  for (const auto& row : rows) {
    const float out = limited(row.in);
    EXPECT_LT(out, row.in) << row.in;
    EXPECT_GE(out, row.at_least) << row.in;
    EXPECT_LE(out, limiter_ceiling) << row.in;
    EXPECT_GE(out, before) << "a louder sample never comes out quieter: " << row.in;
    EXPECT_EQ(limited(-row.in), -out) << "the same on both sides: " << row.in;
    before = out;
  }
}

TEST(Limiter_test, NeverPassesTheCeilingWhateverComesIn) {
  const float huge = std::numeric_limits<float>::max();
  const float infinite = std::numeric_limits<float>::infinity();
  for (const float sample : {17.0f, 1e6f, huge, -huge, infinite, -infinite}) {
    EXPECT_LE(std::fabs(limited(sample)), limiter_ceiling) << sample;
  }
  EXPECT_EQ(limited(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "no number is silence";
  EXPECT_LE(20.0 * std::log10(limiter_ceiling), -1.0) << "-1 dB under full scale at the most";
}

// A wave that passes the knee smoothly comes out smooth: the bend starts with the straight line's
// slope, so no step and no corner is made where it starts.
TEST(Limiter_test, MakesNoStepOrCornerAtTheKnee) {
  const float step = 1e-4f;
  const float below = limited(limiter_knee - step);
  const float above = limited(limiter_knee + step);
  EXPECT_NEAR((above - below) / (2 * step), 1.0f, 0.01f) << "slope 1 on both sides of the knee";
  // A sine swelling from half to three times full scale, limited in place: from one sample to the
  // next it never moves further than the sine itself does.
  std::vector<float> wave(4800);
  for (size_t i = 0; i < wave.size(); ++i) {
    const float swell = 0.5f + 2.5f * static_cast<float>(i) / static_cast<float>(wave.size());
    wave[i] = swell * std::sin(static_cast<float>(i) * 0.05f);
  }
  std::vector<float> limited_wave = wave;
  limit(limited_wave.data(), limited_wave.size());
  for (size_t i = 1; i < wave.size(); ++i) {
    ASSERT_LE(std::fabs(limited_wave[i] - limited_wave[i - 1]),
              std::fabs(wave[i] - wave[i - 1]) + 1e-6f)
        << "at sample " << i;
    ASSERT_LE(std::fabs(limited_wave[i]), limiter_ceiling);
  }
}

}  // namespace
