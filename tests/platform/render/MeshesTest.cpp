/*
 * Checks the generated shapes by their geometry alone: the winding of closed solids, and the
 * frames that loops and turns are laid along. The frames are compared at the start, middle and
 * end, where the right answer is known by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/Meshes.h"

namespace {

using sb::Vec3;

// Every face of a closed convex shape must face away from its middle, or it is lit from inside.
void expectOutward(const sb::Mesh& m, Vec3 middle, const char* what) {
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  ASSERT_FALSE(m.indices.empty()) << what;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
               c = m.positions[m.indices[i + 2]];
    // The winding sets this normal's direction, and it must agree with the line from the middle to
    // the face's centre. A face without area gives zero and fails too. The middle has to lie
    // inside the shape.
    const Vec3 normal = glm::cross(b - a, c - a);
    EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - middle), 0.0f) << what << " face " << i / 3;
  }
}

TEST(Meshes, ClosedShapesFaceOutwards) {
  expectOutward(*sb::boxMesh({2, 1, 4}), Vec3(0), "box");
  expectOutward(*sb::cylinderMesh(1, 2, 8), Vec3(0), "cylinder");
  expectOutward(*sb::rampMesh(2, 4, 1), Vec3(0, 0.3f, 2.6f), "ramp");
}

TEST(Meshes, ALoopComesBackToTheGroundBesideWhereItStarted) {
  const auto frames = sb::loopFrames(10, 6, 64);
  // Halfway through 64 segments: twice the radius of 10 up, and half of the 6 sideways.
  const sb::RibbonFrame& top = frames[32];
  EXPECT_NEAR(glm::distance(top.center, Vec3(3, 20, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(top.up, Vec3(0, -1, 0)), 0.0f, 1e-3f) << "upside down at the top";
  EXPECT_NEAR(glm::distance(frames.back().center, Vec3(6, 0, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(frames.back().up, Vec3(0, 1, 0)), 0.0f, 1e-3f);
  for (const auto& f : frames) EXPECT_NEAR(glm::dot(f.up, f.right), 0.0f, 1e-4f);
}

TEST(Meshes, ARightTurnEndsHeadingRightAndLeansIntoTheTurn) {
  const auto frames = sb::turnFrames(20, 90, 10, 20);
  // The turn runs about (20, 0, 0), so a quarter of it ends at (20, 0, 20), where heading +x puts
  // the right side at -z.
  EXPECT_NEAR(glm::distance(frames.back().center, Vec3(20, 0, 20)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(frames.back().right, Vec3(0, 0, -1)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(frames.front().up, Vec3(0, 1, 0)), 0.0f, 1e-5f) << "flat at the ends";
  // In the middle the road's up tips towards the inside of the turn, its right edge lower.
  const sb::RibbonFrame& mid = frames[10];
  EXPECT_GT(glm::dot(mid.up, glm::normalize(Vec3(20, 0, 0) - mid.center)), 0.1f);
  EXPECT_LT(mid.right.y, 0.0f);
}

}  // namespace
