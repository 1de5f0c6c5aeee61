/*
 * Checks the limiter's curve sample by sample, then its in-place form on a short buffer. Levels up
 * to the threshold must come back unchanged, and louder ones must stay under full scale without
 * changing their order.
 */
#include "engine/audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(SoftLimiterTest, QuietSamplesPassAndLoudOnesStayBelowFullScaleInOrder) {
  for (float quiet : {0.0f, 0.25f, -0.5f, SoftLimiter::kThreshold, -SoftLimiter::kThreshold}) {
    EXPECT_EQ(SoftLimiter::limit(quiet), quiet);
  }
  // Starting from the threshold means the first loud sample must not drop below the knee either.
  float previous = SoftLimiter::kThreshold;
  for (float loud : {0.81f, 0.9f, 1.0f, 1.5f, 4.0f, 1000.0f}) {
    const float limited = SoftLimiter::limit(loud);
    EXPECT_LT(limited, 1.0f) << loud;
    EXPECT_GE(limited, previous) << loud << ": louder never comes out quieter";
    EXPECT_EQ(SoftLimiter::limit(-loud), -limited) << "symmetric";
    previous = limited;
  }
  // No kink at the knee: just above it the curve still rises one for one.
  const float step = 1e-3f;
  // The tolerance is 1e-5, one percent of the step, so a slope of 0.98 would already fail.
  EXPECT_NEAR(SoftLimiter::limit(SoftLimiter::kThreshold + step) - SoftLimiter::kThreshold, step,
              step * 0.01f);
}

TEST(SoftLimiterTest, ABufferIsLimitedInPlace) {
  float samples[] = {0.5f, 2.0f, -3.0f};
  SoftLimiter::limit(samples, 3);
  EXPECT_EQ(samples[0], 0.5f);
  EXPECT_LT(samples[1], 1.0f);
  EXPECT_GT(samples[2], -1.0f);
}

}  // namespace
}  // namespace engine
