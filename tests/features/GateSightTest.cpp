// The set pieces' gates never come between the camera and the car: driven through each piece
// in scene 0 under real physics, with the camera's looks played, the line from the camera to
// the car never passes through a gate's beams or posts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/CourseRig.h"
#include "platform/render/MeshRenderer.h"

namespace {

using coursetest::CourseRig;
using coursetest::Leg;
using road::Piece;

// Möller-Trumbore, for a segment from a to b.
bool segmentHits(const sb::Vec3& a, const sb::Vec3& b, const sb::Vec3& p0, const sb::Vec3& p1,
                 const sb::Vec3& p2) {
  const sb::Vec3 d = b - a, e1 = p1 - p0, e2 = p2 - p0;
  const sb::Vec3 h = glm::cross(d, e2);
  const float det = glm::dot(e1, h);
  if (std::abs(det) < 1e-8f) return false;
  const sb::Vec3 s = a - p0;
  const float u = glm::dot(s, h) / det;
  if (u < 0.0f || u > 1.0f) return false;
  const sb::Vec3 q = glm::cross(s, e1);
  const float v = glm::dot(d, q) / det;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float t = glm::dot(e2, q) / det;
  return t > 0.0f && t < 1.0f;
}

// Whether any drawn triangle of the named gate objects (and their children) crosses the segment.
bool gateBetween(sbtest::TestWorld& t, const std::vector<std::string>& names, const sb::Vec3& a,
                 const sb::Vec3& b) {
  bool hit = false;
  t.world.forEachComponent([&](sb::Component& c) {
    auto* renderer = dynamic_cast<sb::MeshRenderer*>(&c);
    if (hit || !renderer || !renderer->mesh || !c.isActiveAndEnabled()) return;
    const sb::Transform* owner = &c.transform();
    bool isGate = false;
    for (const sb::Transform* up = owner; up && !isGate; up = up->parent())
      for (const std::string& n : names) isGate = isGate || up->gameObject().name() == n;
    if (!isGate) return;
    const sb::Mat4 toWorld = owner->localToWorld();
    const sb::Mesh& m = *renderer->mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size() && !hit; i += 3) {
      sb::Vec3 p[3];
      for (int k = 0; k < 3; ++k)
        p[k] = sb::Vec3(toWorld * sb::Vec4(m.positions[m.indices[i + k]], 1.0f));
      hit = segmentHits(a, b, p[0], p[1], p[2]);
    }
  });
  return hit;
}

struct GateCase {
  const char* name;
  std::vector<Leg> legs;
  std::vector<std::string> gates;
};

class GateSight : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateSight, TheLineFromTheCameraToTheCarNeverCrossesAGate) {
  CourseRig r(GetParam().legs);
  const sb::GameObject* camera = r.t.world.findWithTag("MainCamera");
  int hidden = 0, frames = 0;
  r.driveUntil(
      [&] {
        ++frames;
        const sb::Vec3 eye = camera->transform().position();
        const sb::Vec3 car = r.car->transform().position() + sb::Vec3(0.0f, 0.4f, 0.0f);
        hidden += gateBetween(r.t, GetParam().gates, eye, car) ? 1 : 0;
        return !r.running() || glm::distance(r.car->transform().position(), r.end) < 6.0f;
      },
      30.0);
  EXPECT_TRUE(r.running());
  EXPECT_GT(frames, 200);
  EXPECT_EQ(hidden, 0) << "frames with a gate between the camera and the car";
}

std::vector<Leg> around(Piece lead, Piece piece) {
  return {{lead}, {lead}, {lead}, {piece}, {Piece::VerticalPlatform}, {Piece::VerticalPlatform}};
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, GateSight,
    ::testing::Values(GateCase{
        "DriftZone", around(Piece::VerticalPlatform, Piece::DriftZone), {"Torii"}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
