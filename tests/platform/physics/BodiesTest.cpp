#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

struct Scene {
  sbtest::TestWorld t{1, 0.02f};
  sb::GameObject& ground() {
    auto& g = t.world.createObject("Ground");
    g.addComponent<sb::BoxCollider>(sb::Vec3(0, -0.5f, 0), sb::Vec3(20, 1, 20));
    return g;
  }
  sb::RigidBody& ball(const sb::Vec3& at) {
    auto& b = t.world.createObject("Ball");
    b.transform().setPosition(at);
    b.addComponent<sb::SphereCollider>(sb::Vec3(0), 0.5f);
    return b.addComponent<sb::RigidBody>();
  }
  sb::PhysicsWorld& physics() { return *t.world.system<sb::PhysicsWorld>(); }
};

TEST(Bodies, FallUnderGravityAndRestOnTheGround) {
  Scene s;
  s.ground();
  sb::RigidBody& ball = s.ball({0, 3, 0});
  s.t.stepFrames(10);
  // Free fall for 0.2 s: about 9.81 * 0.2 = 1.96 down per second.
  EXPECT_NEAR(ball.velocity().y, -1.96f, 0.05f);
  s.t.stepSeconds(3.0);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(ball.velocity()), 0.0f, 0.05f);
}

TEST(Bodies, FrozenAxesHoldUntilReleased) {
  Scene s;
  sb::RigidBody& ball = s.ball({0, 3, 0});
  ball.freeze(sb::kFreezePositionY | sb::kFreezeRotation);
  ball.setVelocity({1, 0, 0});
  s.t.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 3.0f);
  EXPECT_NEAR(ball.transform().position().x, 1.0f, 0.02f);
  ball.unfreeze(sb::kFreezePositionY);
  s.t.stepSeconds(0.5);
  EXPECT_LT(ball.transform().position().y, 2.0f);
}

TEST(Bodies, HiddenBodiesLeaveTheSimulationAndComeBack) {
  Scene s;
  sb::RigidBody& ball = s.ball({0, 10, 0});
  s.t.stepFrames(1);
  EXPECT_EQ(s.physics().bodyCount(), 1u);
  ball.gameObject().setActive(false);
  s.t.stepSeconds(1.0);
  EXPECT_EQ(s.physics().bodyCount(), 0u);
  const float held = ball.transform().position().y;
  ball.gameObject().setActive(true);
  s.t.stepSeconds(0.5);
  EXPECT_EQ(s.physics().bodyCount(), 1u);
  EXPECT_LT(ball.transform().position().y, held - 0.5f);
}

// A hidden static shape is out of the simulation; shown again, it stands where it was moved
// meanwhile (as a pool lays a copy again somewhere else).
TEST(Bodies, HiddenGroundLetsTheBodyFallAndComesBackWhereItWasMoved) {
  Scene s;
  sb::GameObject& ground = s.ground();
  sb::RigidBody& ball = s.ball({0, 3, 0});
  s.t.stepSeconds(1.5);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  ASSERT_EQ(s.physics().colliderCount(), 1u);
  ground.setActive(false);
  s.t.stepSeconds(0.5);
  EXPECT_EQ(s.physics().colliderCount(), 0u);
  EXPECT_LT(ball.transform().position().y, -0.2f) << "the hidden ground still held the ball";
  ground.transform().setPosition({0.0f, -10.0f, 0.0f});
  ground.setActive(true);
  s.t.stepSeconds(3.0);
  EXPECT_EQ(s.physics().colliderCount(), 1u);
  EXPECT_NEAR(ball.transform().position().y, -9.5f, 0.05f);
}

// A still scene's static shape changed in place, by its fields or by its component being
// turned off and on, is met as it now is from the next step on.
TEST(Bodies, GroundChangedInPlaceIsMetAsItNowIs) {
  Scene s;
  sb::GameObject& ground = s.ground();
  sb::RigidBody& ball = s.ball({0, 0.5f, 0});
  s.t.stepSeconds(0.5);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  auto& box = *ground.getComponent<sb::BoxCollider>();
  box.setCenter({0.0f, -5.5f, 0.0f});
  s.t.stepSeconds(2.0);
  EXPECT_NEAR(ball.transform().position().y, -4.5f, 0.05f) << "the box was met where it had been";
  box.setEnabled(false);
  s.t.stepSeconds(0.5);
  EXPECT_EQ(s.physics().colliderCount(), 0u);
  EXPECT_LT(ball.transform().position().y, -5.0f) << "the turned-off box still held the ball";
  ball.transform().setPosition({0.0f, 0.5f, 0.0f});
  ball.setVelocity(sb::Vec3(0.0f));
  box.setCenter({0.0f, -0.5f, 0.0f});
  box.setEnabled(true);
  s.t.stepSeconds(1.0);
  EXPECT_EQ(s.physics().colliderCount(), 1u);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

// A still scene's static shape moved by moving an ancestor is met where it now is; so is the
// one left of two shapes on one object when the other is destroyed.
TEST(Bodies, GroundMovedWithItsParentIsMetWhereItNowIs) {
  Scene s;
  auto& site = s.t.world.createObject("Site");
  auto& ground = s.t.world.createObject("Ground", &site);
  ground.addComponent<sb::BoxCollider>(sb::Vec3(-5, -0.5f, 0), sb::Vec3(10, 1, 20));
  auto& right = ground.addComponent<sb::BoxCollider>(sb::Vec3(5, -0.5f, 0), sb::Vec3(10, 1, 20));
  sb::RigidBody& ball = s.ball({-3, 0.5f, 0});
  s.t.stepSeconds(0.5);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  site.transform().setPosition({0.0f, -3.0f, 0.0f});
  s.t.stepSeconds(2.0);
  EXPECT_NEAR(ball.transform().position().y, -2.5f, 0.05f)
      << "the ground was met where it had been";
  s.t.world.destroy(right);
  s.t.stepFrames(1);
  site.transform().setPosition({0.0f, -6.0f, 0.0f});
  s.t.stepSeconds(2.0);
  EXPECT_NEAR(ball.transform().position().y, -5.5f, 0.05f);
}

// A sphere turned about its centre every step covers the same space, however long it turns; once
// moved, grown or turned about another point, it is met where it now is, though nothing read its
// transform while it turned.
struct TurningCase {
  const char* name;
  sb::Vec3 center;  // of the sphere, in its object's frame
  void (*change)(sb::GameObject& holder, sb::GameObject& sphere);
  float x, top;  // where a ray down now meets the sphere's top
  float gone;    // where it no longer does
  friend void PrintTo(const TurningCase& k, std::ostream* os) { *os << k.name; }
};

class TurningSpheres : public testing::TestWithParam<TurningCase> {};

TEST_P(TurningSpheres, AreMetWhereTheyNowAre) {
  const TurningCase& k = GetParam();
  sbtest::TestWorld t{1, 0.02f};
  auto& holder = t.world.createObject("Holder");
  auto& sphere = t.world.createObject("Sphere", &holder);
  sphere.addComponent<sb::SphereCollider>(k.center, 1.0f);
  auto& physics = *t.world.system<sb::PhysicsWorld>();
  auto topAt = [&physics](float x) {
    sb::RaycastHit hit;
    return physics.raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, &hit) ? hit.point.y
                                                                               : -100.0f;
  };
  // A quarter turn about the vertical a step, six in all: half a turn, so a sphere off its
  // object's centre ends up across it.
  auto turn = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      sb::Transform& s = sphere.transform();
      s.setLocalRotation(s.localRotation() *
                         glm::angleAxis(glm::half_pi<float>(), sb::Vec3(0.0f, 1.0f, 0.0f)));
      t.stepFrames(1);
    }
  };
  t.stepFrames(1);
  turn(5);
  k.change(holder, sphere);
  turn(1);
  EXPECT_NEAR(topAt(k.x), k.top, 1e-3f);
  EXPECT_EQ(topAt(k.gone), -100.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TurningSpheres,
    testing::Values(TurningCase{"moved", sb::Vec3(0.0f),
                                [](sb::GameObject&, sb::GameObject& s) {
                                  s.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
                                },
                                5.0f, 1.0f, 0.0f},
                    TurningCase{"carried", sb::Vec3(0.0f),
                                [](sb::GameObject& h, sb::GameObject&) {
                                  h.transform().setLocalPosition({-5.0f, 0.0f, 0.0f});
                                },
                                -5.0f, 1.0f, 0.0f},
                    TurningCase{"grown", sb::Vec3(0.0f),
                                [](sb::GameObject&, sb::GameObject& s) {
                                  s.getComponent<sb::SphereCollider>()->setRadius(2.0f);
                                },
                                0.0f, 2.0f, 2.5f},
                    TurningCase{"scaled", sb::Vec3(0.0f),
                                [](sb::GameObject&, sb::GameObject& s) {
                                  s.transform().setLocalScale(sb::Vec3(3.0f));
                                },
                                0.0f, 3.0f, 3.5f},
                    TurningCase{"off centre", sb::Vec3(3.0f, 0.0f, 0.0f),
                                [](sb::GameObject&, sb::GameObject&) {}, -3.0f, 1.0f, 3.0f}),
    [](const testing::TestParamInfo<TurningCase>& param) {
      std::string name = param.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(Bodies, DestroyedGroundLetsTheBodyFall) {
  Scene s;
  sb::GameObject& ground = s.ground();
  sb::RigidBody& ball = s.ball({0, 0.5f, 0});
  s.t.stepSeconds(0.5);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  s.t.world.destroy(ground);
  s.t.stepSeconds(0.5);
  EXPECT_LT(ball.transform().position().y, -0.5f);
  EXPECT_EQ(s.physics().colliderCount(), 0u);
}

TEST(Bodies, SettingTheTransformTeleportsAndKeepsVelocity) {
  Scene s;
  sb::RigidBody& ball = s.ball({0, 0, 0});
  ball.setUseGravity(false);
  ball.setVelocity({2, 0, 0});
  s.t.stepFrames(5);
  ball.transform().setPosition({100, 5, 0});
  s.t.stepFrames(1);
  EXPECT_NEAR(ball.transform().position().x, 100.04f, 1e-3f);
  EXPECT_NEAR(ball.velocity().x, 2.0f, 1e-4f);
}

TEST(Bodies, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  sbtest::TestWorld t(1, 0.01f);  // two frames a step: the second sits halfway
  auto& o = t.world.createObject("Ball");
  o.addComponent<sb::SphereCollider>();
  auto& ball = o.addComponent<sb::RigidBody>();
  ball.setUseGravity(false);
  ball.setVelocity({1, 0, 0});
  t.stepFrames(4);  // two steps done, the accumulator empty again
  t.stepFrames(1);
  const float halfway = ball.interpolatedWorldMatrix()[3].x;
  EXPECT_NEAR(halfway, 0.03f, 1e-4f);  // between 0.02 and 0.04
  EXPECT_NEAR(ball.transform().position().x, 0.04f, 1e-4f);
  o.transform().setPosition({5, 0, 0});  // moved by game code: drawn where it stands
  EXPECT_FLOAT_EQ(ball.interpolatedWorldMatrix()[3].x, 5.0f);
}

TEST(Bodies, CompoundChildrenMoveWithTheirBody) {
  Scene s;
  s.ground();
  auto& car = s.t.world.createObject("Car");
  car.transform().setPosition({0, 2, 0});
  auto& body = car.addComponent<sb::RigidBody>();
  auto& part = s.t.world.createObject("Part", &car);
  part.transform().setLocalPosition({0, -0.5f, 0});
  part.addComponent<sb::BoxCollider>(sb::Vec3(0), sb::Vec3(2, 1, 2));
  s.t.stepSeconds(3.0);
  // The child box rests on the ground, so the body's origin sits one unit up.
  EXPECT_NEAR(body.transform().position().y, 1.0f, 0.03f);
  sb::RaycastHit hit;
  ASSERT_TRUE(s.physics().raycast({0, 5, 0}, {0, -1, 0}, 10.0f, &hit));
  EXPECT_EQ(hit.object, &part);
  EXPECT_EQ(hit.body, &body);
}

// A compound part moves with its body every step, its transform unread; scaled, or with its body
// scaled, it is met at its new size.
TEST(Bodies, CompoundPartsScaledAsTheirBodyMovesAreMetAtTheirNewSize) {
  for (bool scaleBody : {false, true}) {
    SCOPED_TRACE(scaleBody ? "body scaled" : "part scaled");
    Scene s;
    auto& car = s.t.world.createObject("Car");
    auto& body = car.addComponent<sb::RigidBody>();
    body.setUseGravity(false);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    auto& part = s.t.world.createObject("Part", &car);
    part.addComponent<sb::BoxCollider>(sb::Vec3(0), sb::Vec3(1.0f));
    s.t.stepFrames(10);
    (scaleBody ? car : part).transform().setLocalScale(sb::Vec3(3.0f));
    s.t.stepFrames(5);
    const sb::Vec3 at = body.transform().position();
    sb::RaycastHit hit;
    ASSERT_TRUE(s.physics().raycast(at + sb::Vec3(0, 10, 0), {0, -1, 0}, 20.0f, &hit));
    EXPECT_NEAR(hit.point.y, at.y + 1.5f, 1e-3f);
  }
}

TEST(Bodies, QueriesFindTheNearestSurfaceAndSkipWhatTheyAreTold) {
  Scene s;
  s.ground();
  sb::RigidBody& ball = s.ball({0, 2, 0});
  ball.setKinematic(true);
  sb::RaycastHit hit;
  ASSERT_TRUE(s.physics().raycast({0, 5, 0}, {0, -2, 0}, 10.0f, &hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_EQ(hit.body, &ball);
  ASSERT_TRUE(s.physics().raycast({0, 5, 0}, {0, -1, 0}, 10.0f, &hit, &ball));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_FALSE(s.physics().raycast({0, 5, 0}, {0, -1, 0}, 1.0f));
  ASSERT_TRUE(s.physics().sphereCast({3, 5, 0}, 0.5f, {0, -1, 0}, 10.0f, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
}

}  // namespace
