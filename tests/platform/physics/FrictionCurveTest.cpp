/*
 * Checks a wheel friction curve's values at chosen slips and its shape between them, by calling
 * evaluate directly with no world. The table of cases pins single points, each at positive and
 * negative slip, and the two sweeps look for a wrong rise or a jump.
 */
#include <gtest/gtest.h>

#include "platform/physics/WheelFrictionCurve.h"

namespace {

struct CurveCase {
  sb::WheelFrictionCurve curve;
  float slip;
  float expected;
};

class FrictionCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(FrictionCurve, PassesThroughItsPoints) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.evaluate(c.slip), c.expected, 1e-5f);
  EXPECT_NEAR(c.curve.evaluate(-c.slip), c.expected, 1e-5f);
}

// In order: peak slip, peak value, asymptote slip, asymptote value, and a factor on the result. So
// kDrift at slip 1.5 gives 0.7 * 0.6 = 0.42.
const sb::WheelFrictionCurve kNormal{0.2f, 1.0f, 1.5f, 0.7f, 1.0f};
const sb::WheelFrictionCurve kDrift{1.0f, 1.0f, 1.5f, 0.7f, 0.6f};

INSTANTIATE_TEST_SUITE_P(
    Points, FrictionCurve,
    testing::Values(CurveCase{kNormal, 0.0f, 0.0f}, CurveCase{kNormal, 0.2f, 1.0f},
                    CurveCase{kNormal, 1.5f, 0.7f}, CurveCase{kNormal, 9.0f, 0.7f},
                    CurveCase{kDrift, 1.0f, 0.6f}, CurveCase{kDrift, 1.5f, 0.42f},
                    CurveCase{kDrift, 4.0f, 0.42f}));

TEST(FrictionCurveShape, RisesToThePeakThenFallsToTheAsymptote) {
  float last = 0.0f;
  for (int i = 1; i <= 20; ++i) {
    EXPECT_GT(kNormal.evaluate(0.01f * i), last);
    last = kNormal.evaluate(0.01f * i);
  }
  // The value at slip 0.2, the peak, is still in last, so the fall is measured from there.
  for (float s = 0.25f; s <= 1.5f; s += 0.05f) {
    EXPECT_LE(kNormal.evaluate(s), last + 1e-6f);
    last = kNormal.evaluate(s);
  }
}

TEST(FrictionCurveShape, AnAsymptoteBeforeTheExtremumHasNoJump) {
  // The drift grip applied to a curve designed with an asymptote slip of 0.5.
  const sb::WheelFrictionCurve odd{1.0f, 1.0f, 0.5f, 0.75f, 1.0f};
  float last = 0.0f;
  for (float s = 0.0f; s <= 3.0f; s += 0.001f) {
    const float v = odd.evaluate(s);
    // Over a step of 0.001 the steepest slope allowed is 10.
    EXPECT_LT(std::abs(v - last), 0.01f) << "at slip " << s;
    last = v;
  }
  EXPECT_NEAR(odd.evaluate(1.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(odd.evaluate(3.0f), 0.75f, 1e-5f);
}

}  // namespace
