#include <gtest/gtest.h>

#include <memory>

#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace {

// A roof: two slopes rising to a ridge along z at x = 0, with a corner where the ridge ends.
std::shared_ptr<const sb::Mesh> roof() {
  auto m = std::make_shared<sb::Mesh>();
  m->positions = {{-2, 0, -2}, {0, 0.3f, -2}, {2, 0, -2}, {-2, 0, 2}, {0, 0.3f, 2}, {2, 0, 2}};
  m->indices = {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5};
  return m;
}

// A wall standing in the plane x = 0.2, as high as the wheel's whole path.
std::shared_ptr<const sb::Mesh> wall() {
  auto m = std::make_shared<sb::Mesh>();
  m->positions = {{0.2f, -1, -2}, {0.2f, -1, 2}, {0.2f, 3, 2}, {0.2f, 3, -2}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

struct Rig {
  sbtest::TestWorld t{1, 0.02f};
  sb::RigidBody* chassis;
  sb::WheelCollider* wheel;
  explicit Rig(const sb::Vec3& mount) {
    auto& car = t.world.createObject("Chassis");
    car.transform().setPosition(mount);
    chassis = &car.addComponent<sb::RigidBody>();
    chassis->setConstraints(sb::kFreezeAll);  // hold it still: only the sweep is looked at
    auto& w = t.world.createObject("Wheel", &car);
    wheel = &w.addComponent<sb::WheelCollider>();
  }
  sb::PhysicsWorld& physics() { return *t.world.system<sb::PhysicsWorld>(); }
  float wheelDrop() const {
    sb::Vec3 p;
    sb::Quat q;
    wheel->getWorldPose(p, q);
    return wheel->transform().position().y - p.y;
  }
};

class WheelOverARoof : public testing::TestWithParam<sb::Vec3> {};

TEST_P(WheelOverARoof, FindsTheGroundWhereASphereCastDoes) {
  Rig r(GetParam());
  r.t.world.createObject("Roof").addComponent<sb::MeshCollider>(roof());
  r.t.stepFrames(1);
  sb::RaycastHit hit;
  const sb::Vec3 from = GetParam() + sb::Vec3(0, r.wheel->radius, 0);
  const float reach = r.wheel->suspensionDistance + r.wheel->radius;
  ASSERT_TRUE(r.physics().sphereCast(from, r.wheel->radius, {0, -1, 0}, reach, &hit, r.chassis));
  ASSERT_TRUE(r.wheel->isGrounded());
  EXPECT_NEAR(r.wheelDrop(), hit.distance - r.wheel->radius, 2e-3f);
  sb::WheelHit ground;
  ASSERT_TRUE(r.wheel->getGroundHit(ground));
  EXPECT_NEAR(glm::distance(ground.point, hit.point), 0.0f, 0.01f);
  EXPECT_NEAR(glm::dot(ground.normal, hit.normal), 1.0f, 1e-3f);
}

// On a slope, on the ridge, just beside it, on the corner where the ridge ends, and off the end.
INSTANTIATE_TEST_SUITE_P(Mounts, WheelOverARoof,
                         testing::Values(sb::Vec3(-1.0f, 0.6f, 0.0f), sb::Vec3(0.0f, 0.8f, 0.0f),
                                         sb::Vec3(0.08f, 0.7f, 1.0f), sb::Vec3(0.0f, 0.8f, 2.1f),
                                         sb::Vec3(1.5f, 0.45f, -2.2f)));

TEST(WheelCollider, HangsFullyOutOverNothing) {
  Rig r({0, 5, 0});
  r.t.stepFrames(1);
  EXPECT_FALSE(r.wheel->isGrounded());
  EXPECT_NEAR(r.wheelDrop(), r.wheel->suspensionDistance, 1e-5f);
}

TEST(WheelCollider, IgnoresWallsBesideIt) {
  Rig r({0, 0.5f, 0});
  r.t.world.createObject("Wall").addComponent<sb::MeshCollider>(wall());
  r.t.stepFrames(1);
  EXPECT_FALSE(r.wheel->isGrounded());
  r.t.world.createObject("Floor").addComponent<sb::BoxCollider>(sb::Vec3(0, -0.5f, 0),
                                                                sb::Vec3(4, 1, 4));
  r.t.stepFrames(1);
  EXPECT_TRUE(r.wheel->isGrounded());
  EXPECT_NEAR(r.wheelDrop(), 0.5f - r.wheel->radius, 2e-3f);
}

TEST(WheelCollider, NeverStandsOnItsOwnChassis) {
  Rig r({0, 2, 0});
  // The chassis' own box sits right under the mount.
  auto& body = r.t.world.createObject("Body", &r.chassis->gameObject());
  body.addComponent<sb::BoxCollider>(sb::Vec3(0, -0.3f, 0), sb::Vec3(1, 0.4f, 1));
  r.t.stepFrames(1);
  EXPECT_FALSE(r.wheel->isGrounded());
}

}  // namespace

namespace {

// The top face of a 4 x 0.4 x 4 box centred at (0, -0.2, 0), as a mesh of its two triangles.
std::shared_ptr<const sb::Mesh> slabTop() {
  auto m = std::make_shared<sb::Mesh>();
  m->positions = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
  m->indices = {0, 2, 1, 0, 3, 2};
  return m;
}

struct GroundSeen {
  bool grounded;
  float drop;
  sb::WheelHit hit;
};

GroundSeen wheelOver(const sb::Vec3& mount, float yaw, bool box) {
  Rig r(mount);
  auto& ground = r.t.world.createObject("Ground");
  ground.transform().setRotation(glm::angleAxis(yaw, sb::Vec3(0, 1, 0)));
  if (box) {
    ground.addComponent<sb::BoxCollider>(sb::Vec3(0, -0.2f, 0), sb::Vec3(4, 0.4f, 4));
  } else {
    ground.addComponent<sb::MeshCollider>(slabTop());
  }
  r.t.stepFrames(1);
  GroundSeen seen{r.wheel->isGrounded(), r.wheelDrop(), {}};
  r.wheel->getGroundHit(seen.hit);
  return seen;
}

}  // namespace

class WheelOverABox : public testing::TestWithParam<sb::Vec3> {};

// A road's straight stretch is a box: its top must hold a wheel exactly as the triangles of the
// same surface would, on the face, over an edge and over a corner, turned or not.
TEST_P(WheelOverABox, FindsTheGroundItsTopFaceAsAMeshGives) {
  for (float yaw : {0.0f, 0.7f}) {
    const sb::Vec3 mount = glm::angleAxis(yaw, sb::Vec3(0, 1, 0)) * GetParam();
    const GroundSeen mesh = wheelOver(mount, yaw, false);
    const GroundSeen box = wheelOver(mount, yaw, true);
    ASSERT_EQ(box.grounded, mesh.grounded) << "yaw " << yaw;
    EXPECT_NEAR(box.drop, mesh.drop, 1e-5f) << "yaw " << yaw;
    if (!mesh.grounded) continue;
    EXPECT_NEAR(glm::distance(box.hit.point, mesh.hit.point), 0.0f, 1e-5f) << "yaw " << yaw;
    EXPECT_NEAR(glm::dot(box.hit.normal, mesh.hit.normal), 1.0f, 1e-6f) << "yaw " << yaw;
    EXPECT_NEAR(box.hit.force, mesh.hit.force, 1e-2f) << "yaw " << yaw;
  }
}

// On the face, on it near an edge, past the edge by less than a wheel's radius, past a corner,
// and clear of it.
INSTANTIATE_TEST_SUITE_P(Mounts, WheelOverABox,
                         testing::Values(sb::Vec3(0.5f, 0.5f, 0.3f), sb::Vec3(1.9f, 0.5f, 0.0f),
                                         sb::Vec3(2.15f, 0.4f, 1.0f), sb::Vec3(2.1f, 0.4f, -2.12f),
                                         sb::Vec3(2.6f, 0.4f, 0.0f)));

namespace {

float rollingHeight(float x, float z) { return 0.15f * std::sin(1.3f * x) * std::cos(0.9f * z); }

// Rolling ground, 6 m square, in `cells` x `cells` squares of two triangles each: a coarse one
// like a bend of road, and one finer than a tyre, where dozens of triangles lie under a wheel.
std::shared_ptr<const sb::Mesh> rollingGround(int cells) {
  auto m = std::make_shared<sb::Mesh>();
  const float step = 6.0f / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float px = -3.0f + step * static_cast<float>(x),
                  pz = -3.0f + step * static_cast<float>(z);
      m->positions.push_back({px, 0.15f * std::sin(1.3f * px) * std::cos(0.9f * pz), pz});
    }
  const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x)
      m->indices.insert(m->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z), at(x + 1, z),
                                           at(x, z + 1), at(x + 1, z + 1)});
  return m;
}

}  // namespace

// Wherever a wheel stands on a curved mesh, coarse or fine, it stops where Bullet's own sphere
// cast does, touching the surface with its tread: the contact point lies on the mesh, a
// radius from the wheel's centre, along the normal. (Bullet's cast itself finds the point and
// normal only roughly on such a mesh.)
TEST(WheelOverRollingGround, RestsOnTheSurfaceWhereASphereCastStops) {
  for (int cells : {8, 120}) {
    for (float x = -2.2f; x <= 2.2f; x += 0.55f) {
      for (float z = -2.2f; z <= 2.2f; z += 0.73f) {
        const sb::Vec3 mount(x, rollingHeight(x, z) + 0.5f, z);
        Rig r(mount);
        r.t.world.createObject("Ground").addComponent<sb::MeshCollider>(rollingGround(cells));
        r.t.stepFrames(1);
        const std::string where =
            std::to_string(cells) + " cells at " + std::to_string(x) + ", " + std::to_string(z);
        sb::RaycastHit cast;
        const float radius = r.wheel->radius;
        ASSERT_TRUE(r.physics().sphereCast(mount + sb::Vec3(0, radius, 0), radius, {0, -1, 0},
                                           r.wheel->suspensionDistance + radius, &cast, r.chassis))
            << where;
        ASSERT_TRUE(r.wheel->isGrounded()) << where;
        EXPECT_NEAR(r.wheelDrop(), cast.distance - radius, 2e-3f) << where;
        sb::WheelHit ground;
        ASSERT_TRUE(r.wheel->getGroundHit(ground));
        sb::Vec3 centre;
        sb::Quat turn;
        r.wheel->getWorldPose(centre, turn);
        EXPECT_NEAR(glm::distance(centre, ground.point), radius, 1e-4f) << where;
        EXPECT_NEAR(glm::dot(glm::normalize(centre - ground.point), ground.normal), 1.0f, 1e-5f)
            << where;
        sb::RaycastHit surface;
        ASSERT_TRUE(r.physics().raycast(ground.point + sb::Vec3(0, 0.05f, 0), {0, -1, 0}, 0.1f,
                                        &surface, r.chassis))
            << where;
        EXPECT_NEAR(surface.distance, 0.05f, 1e-4f) << where;
      }
    }
  }
}
