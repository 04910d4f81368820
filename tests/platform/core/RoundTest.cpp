/*
 * Checks the platform's rounding against the standard library by comparing bit patterns, so a zero
 * with the wrong sign fails as well as a wrong value. One helper judges a single float. The test
 * feeds it a list of awkward values, then a stepped walk through the bit patterns of positive
 * floats, each tried with both signs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Math.h"

namespace {

void expectSameAsStdRound(float v) {
  const float ours = sb::roundHalfAway(v);
  const float theirs = std::round(v);
  // NaN has many bit patterns, so any NaN will do here; everything else must match bit for bit.
  if (std::isnan(theirs))
    EXPECT_TRUE(std::isnan(ours)) << v;
  else
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ours), std::bit_cast<std::uint32_t>(theirs))
        << v << " gave " << ours << ", std::round " << theirs;
}

// The same bits as std::round, halves, signed zeros, the edge of whole floats and all.
TEST(RoundHalfAway, GivesStdRoundsBitsForEveryKindOfFloat) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float v : {0.0f,
                  -0.0f,
                  0.5f,
                  -0.5f,
                  1.5f,
                  -1.5f,
                  2.5f,
                  -2.5f,
                  0.49999997f,
                  -0.49999997f,
                  std::nextafter(0.5f, 1.0f),
                  0.3f,
                  -0.3f,
                  1e-40f,
                  -1e-40f,
                  8388607.5f,
                  -8388607.5f,
                  8388608.0f,
                  16777217.0f,
                  3e38f,
                  -3e38f,
                  inf,
                  -inf,
                  std::numeric_limits<float>::quiet_NaN()})
    expectSameAsStdRound(v);
  // A sweep over every exponent: ten thousand floats from tiny to past 2^24, both signs.
  for (std::uint32_t bits = 0x00000001u; bits < 0x4c000000u; bits += 0x4c000000u / 10007u) {
    // The step is 127417 patterns and one exponent spans 2^23, so each power of two gets about 65
    // samples.
    const float v = std::bit_cast<float>(bits);
    expectSameAsStdRound(v);
    expectSameAsStdRound(-v);
  }
}

}  // namespace
