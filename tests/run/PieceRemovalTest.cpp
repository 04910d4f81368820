// A road piece goes 5 s after the car has left it, but never from under a car that came back
// onto it (a spin that turns the car round): scene 0's own car and pieces, under real physics.

#include <gtest/gtest.h>

#include "features/CourseRig.h"

namespace {

using coursetest::CourseRig;
using coursetest::Leg;
using road::Piece;

TEST(PieceRemoval, APieceACarCameBackOntoStaysUntilTheCarLeavesIt) {
  CourseRig r(std::vector<Leg>(6, Leg{Piece::HorizontalPlatform}));
  sb::Ref<sb::GameObject> first(r.piece(0));
  sb::Ref<sb::GameObject> third(r.piece(2));
  // Off the first piece and onto the third.
  ASSERT_TRUE(r.driveUntil(
      [&] { return r.car->transform().position().x > third->transform().position().x + 2.0f; },
      10.0));
  ASSERT_TRUE(r.running());
  // Back onto the first piece, standing still, with the gas let go.
  r.t.release(1);
  const sb::Vec3 onFirst = (r.line[0] + r.line[1]) * 0.5f + sb::Vec3(0.0f, 0.6f, 0.0f);
  r.car->transform().setPosition(onFirst);
  r.body->setVelocity(sb::Vec3(0.0f));
  r.t.stepSeconds(8.0);
  EXPECT_TRUE(first) << "the piece went from under the car";
  EXPECT_TRUE(r.running());
  EXPECT_GT(r.car->transform().position().y, 4.0f);
  // Once the car is off it, the piece goes (its 5 s are long past).
  r.car->transform().setPosition(r.end - sb::Vec3(6.0f, -0.6f, 0.0f));
  r.body->setVelocity(sb::Vec3(0.0f));
  r.t.stepFrames(3);
  EXPECT_FALSE(first);
  // A piece left and never come back to goes 5 s after it was left, as before.
  EXPECT_FALSE(third);
}

}  // namespace
