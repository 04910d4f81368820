#include <gtest/gtest.h>

#include "platform/ui/Sprites.h"

namespace {

float alpha(const sb::Sprite& s, int x, int y) { return s.color(x, y).a; }

TEST(Sprites, ShapesAreOpaqueInsideClearOutsideAndSoftOnTheEdge) {
  const auto round = sb::roundedRectSprite(100, 60, 20);
  EXPECT_EQ(alpha(*round, 50, 30), 1.0f);
  EXPECT_EQ(alpha(*round, 0, 0), 0.0f) << "the corner is cut";
  EXPECT_EQ(alpha(*round, 50, 0), 1.0f) << "the straight top edge is full";

  const auto dot = sb::circleSprite(40);
  EXPECT_EQ(alpha(*dot, 20, 20), 1.0f);
  EXPECT_EQ(alpha(*dot, 1, 1), 0.0f);
  int soft = 0;
  for (int x = 0; x < 40; ++x) soft += alpha(*dot, x, 20) > 0.0f && alpha(*dot, x, 20) < 1.0f;
  EXPECT_LE(soft, 2);

  const auto right = sb::arrowSprite(50);
  const auto left = sb::arrowSprite(50, true);
  EXPECT_EQ(alpha(*right, 38, 25), 1.0f) << "near the tip";
  EXPECT_EQ(alpha(*right, 12, 25), 1.0f);
  EXPECT_EQ(alpha(*right, 5, 25), 0.0f) << "behind the base is clear";
  EXPECT_EQ(alpha(*left, 11, 25), 1.0f) << "mirrored";
  EXPECT_EQ(alpha(*left, 45, 25), 0.0f);
}

}  // namespace
