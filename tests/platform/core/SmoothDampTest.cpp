/*
 * Checks the damped approach to a target at its extremes, a smooth time near zero and a frame of
 * no length, and over a normal run.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Math.h"

namespace {

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

TEST(SmoothDamp, ATinySmoothTimeLandsOnTheTargetWithinTheFrame) {
  sb::Vec3 velocity(10, 0, 0);
  const sb::Vec3 out = sb::smoothDamp({0, 0, 0}, {1, 2, 3}, velocity, 1e-6f, kNoLimit, 1 / 60.0f);
  EXPECT_NEAR(out.x, 1.0f, 1e-3f);
  EXPECT_NEAR(out.y, 2.0f, 1e-3f);
  EXPECT_NEAR(out.z, 3.0f, 1e-3f);
}

TEST(SmoothDamp, ApproachesWithoutOvershootAndStandsStillWithoutTime) {
  sb::Vec3 position(0.0f), velocity(0.0f);
  float last = 0.0f;
  for (int i = 0; i < 120; ++i) {
    position = sb::smoothDamp(position, {10, 0, 0}, velocity, 0.3f, kNoLimit, 1 / 60.0f);
    ASSERT_GE(position.x, last);
    ASSERT_LE(position.x, 10.0f);
    last = position.x;
  }
  // The 120 steps make two seconds, more than six smooth times of 0.3 s.
  EXPECT_NEAR(position.x, 10.0f, 0.05f);
  // With no time passed, even a tiny smooth time must not jump to the target.
  const sb::Vec3 frozen = sb::smoothDamp({1, 1, 1}, {5, 5, 5}, velocity, 1e-4f, kNoLimit, 0.0f);
  EXPECT_EQ(frozen, sb::Vec3(1, 1, 1));
}

}  // namespace
