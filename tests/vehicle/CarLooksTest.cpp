// How the 21 cars look: wheels that sit in their arches, cars told apart by their shapes and
// paint, and tail lamps that glow brighter while braking.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "CarRig.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/LampGlow.h"

namespace {

struct Bounds {
  sb::Vec3 lo{1e9f}, hi{-1e9f};
};
Bounds boundsOf(const sb::Mesh& m) {
  Bounds b;
  for (const sb::Vec3& p : m.positions) {
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

class EveryCarLooks : public testing::TestWithParam<int> {};

// Seen from the side, a tyre's top hides under the painted body and its lower part shows below
// it; seen from behind, the tyre stays inside the body's width.
TEST_P(EveryCarLooks, ItsTyresSitInTheirArches) {
  sbtest::CarRig r(GetParam(), 0.0f, true);
  sb::GameObject& body = r.car->child(0);
  const Bounds paint = boundsOf(*body.getComponent<sb::MeshRenderer>()->mesh);
  const sb::Vec3 bodyAt = body.transform().localPosition();
  sb::GameObject& wheels = r.car->child(2);
  for (std::size_t i = 0; i < 4; ++i) {
    sb::GameObject& wheel = wheels.child(i);
    const sb::Vec3 hub = wheel.transform().localPosition() - bodyAt;
    const auto* tyre = wheel.child(0).getComponent<sb::MeshRenderer>();
    ASSERT_TRUE(tyre);
    const Bounds t = boundsOf(*tyre->mesh);
    const float radius = t.hi.x, halfWidth = t.hi.y;  // the axle runs along the mesh's y
    EXPECT_LT(std::abs(hub.x) + halfWidth, paint.hi.x) << "wheel " << i << " inside the body";
    EXPECT_GT(hub.y + radius, paint.lo.y + 0.1f) << "wheel " << i << "'s top in its arch";
    EXPECT_LT(hub.y - radius, paint.lo.y - 0.1f) << "wheel " << i << " shows below the body";
    EXPECT_TRUE(wheel.child(0).findChild("Rim")) << "wheel " << i << " has a rim";
  }
  for (const char* part : {"Trim", "Glass"}) EXPECT_TRUE(body.findChild(part)) << part;
}

INSTANTIATE_TEST_SUITE_P(Gallery, EveryCarLooks, testing::Range(0, content::kCarCount));

// No two cars share their body's shape, their paint and their second colour.
TEST(CarLooks, NoTwoCarsLookAlike) {
  std::set<std::tuple<int, int, int, int, int>> seen;
  for (int i = 0; i < content::kCarCount; ++i) {
    sbtest::CarRig r(i, 0.0f, true);
    sb::GameObject& body = r.car->child(0);
    const sb::Mesh& paint = *body.getComponent<sb::MeshRenderer>()->mesh;
    const Bounds b = boundsOf(paint);
    const sb::GameObject* accent = body.findChild("Accent");
    const sb::Vec4 second = accent ? accent->getComponent<sb::MeshRenderer>()->color : sb::Vec4(0);
    const sb::Vec4 first = body.getComponent<sb::MeshRenderer>()->color;
    auto key = std::make_tuple(
        static_cast<int>(paint.indices.size()), static_cast<int>((b.hi.z - b.lo.z) * 100.0f),
        static_cast<int>((b.hi.y - b.lo.y) * 100.0f),
        static_cast<int>(first.r * 50 + first.g * 2500 + first.b * 125000),
        static_cast<int>(second.r * 50 + second.g * 2500 + second.b * 125000));
    EXPECT_TRUE(seen.insert(key).second) << "car " << i << " looks like an earlier one";
  }
}

float glowOf(const sb::MeshRenderer& lens) { return lens.color.r + lens.color.g + lens.color.b; }

TEST(CarLooks, TailLampsGlowBrighterWhileBraking) {
  sbtest::CarRig r(3);
  const auto* glow = r.car->getComponent<LampGlow>();
  ASSERT_TRUE(glow && glow->left && glow->right);
  r.t.stepFrames(2);
  const float idle = glowOf(*glow->left);
  r.controller->isBraking();
  r.t.stepFrames(1);
  EXPECT_GT(glowOf(*glow->left), 2.0f * idle);
  EXPECT_EQ(glow->left->color, glow->right->color);
  EXPECT_GT(glow->left->color.r, 1.0f) << "brighter than white: the renderer draws it glowing";
  r.controller->isNotBraking();
  r.t.stepFrames(1);
  EXPECT_FLOAT_EQ(glowOf(*glow->left), idle);
}

}  // namespace
