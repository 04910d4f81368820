#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "harness/TestWorld.h"
#include "platform/physics/RigidBody.h"
#include "track/Spawner.h"
#include "vehicle/CarRig.h"
#include "vehicle/MountRig.h"
#include "vehicle/SimpleCarController.h"

namespace {

using sbtest::CarRig;

// A car body flying free, so that only the cap changes its velocity.
struct FreeBody {
  sbtest::TestWorld t{1, 0.02f};
  sb::RigidBody* body;
  SimpleCarController* controller;
  FreeBody() {
    auto& o = t.world.createObject("Car");
    body = &o.addComponent<sb::RigidBody>();
    body->setUseGravity(false);
    controller = &o.addComponent<SimpleCarController>();
  }
};

struct CapCase {
  sb::Vec3 velocity;
  bool slowed;
  friend void PrintTo(const CapCase& k, std::ostream* os) {
    *os << "velocity " << k.velocity.x << " " << k.velocity.y << " " << k.velocity.z;
  }
};

class SpeedCap : public testing::TestWithParam<CapCase> {};

TEST_P(SpeedCap, SlowsOnlyAboveTheCapAndOnlyOnce) {
  FreeBody f;
  f.t.stepFrames(1);
  const sb::Vec3 v = GetParam().velocity;
  f.body->setVelocity(v);
  f.t.stepFrames(1);
  EXPECT_FLOAT_EQ(f.controller->current_velocity, glm::dot(v, v));
  const sb::Vec3 expected = GetParam().slowed ? v * 0.9f : v;
  EXPECT_NEAR(glm::length(f.body->velocity() - expected), 0.0f, 1e-5f);
  f.t.stepFrames(3);
  EXPECT_NEAR(glm::length(f.body->velocity() - expected), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Edges, SpeedCap,
                         testing::Values(CapCase{{10, 0, 0}, false}, CapCase{{6, 8, 0}, false},
                                         CapCase{{std::sqrt(100.01f), 0, 0}, true},
                                         CapCase{{0, 0, -10.5f}, true}));

TEST(SimpleCarController, CarSpeedIsTheSquaredSpeedTruncated) {
  FreeBody f;
  f.t.stepFrames(1);
  f.body->setVelocity({3, 0, 0.5f});  // 9.25
  EXPECT_EQ(f.controller->getCarSpeed(), 9);
}

TEST(SimpleCarController, GasAboveTheGateTiltsEveryTenthUntilNinetyAndAllRewinds) {
  CarRig r(0, 0.2f);
  r.t.stepSeconds(1.0);
  SimpleCarController& c = *r.controller;
  ASSERT_GT(c.rearDriverW->transform().position().y, 0.49f);
  const sb::Vec3 rearMount = c.rearPassengerW->transform().localPosition();
  r.gas(true);
  EXPECT_FLOAT_EQ(c.rearDriverW->motorTorque, c.motorForce);
  r.t.stepFrames(5);  // 0.083 s
  EXPECT_EQ(c.num_of_down, 0);
  r.t.stepFrames(2);  // 0.117 s: the first step
  EXPECT_EQ(c.num_of_down, 1);
  EXPECT_NEAR(c.rearPassengerW->transform().localPosition().y, rearMount.y + 0.005f, 1e-4f);
  r.t.stepSeconds(0.3);  // steps at 0.1, 0.2, 0.3 and 0.4 s, none rewound yet
  EXPECT_EQ(c.num_of_down, 4);
  int most = 0;
  for (int f = 0; f < 4 * 60; ++f) {
    r.t.stepFrames(1);
    most = std::max(most, c.num_of_down);
  }
  // Steps live 0.4 s and come every 0.1 s, so at most four or five are out at once; once the
  // squared speed passes 90 the chain stops and every step is rewound, gas or no gas.
  EXPECT_LE(most, 5);
  EXPECT_GT(r.squaredSpeed(), 80.0f);
  EXPECT_EQ(c.num_of_down, 0);
  EXPECT_NEAR(c.rearPassengerW->transform().localPosition().y, rearMount.y, 1e-3f);
}

TEST(SimpleCarController, GasAtOrBelowTheGateGivesTorqueWithoutTilt) {
  CarRig r(0, 0.0f);
  r.t.stepSeconds(1.0);
  ASSERT_LE(r.controller->rearDriverW->transform().position().y, 0.49f);
  r.gas(true);
  for (auto* w : {&r.controller->rearDriverW, &r.controller->rearPassengerW,
                  &r.controller->frontDriverW, &r.controller->frontPassengerW})
    EXPECT_FLOAT_EQ((*w)->motorTorque, r.controller->motorForce);
  for (int f = 0; f < 60; ++f) {
    r.t.stepFrames(1);
    ASSERT_EQ(r.controller->num_of_down, 0);
  }
  r.gas(false);
  EXPECT_FLOAT_EQ(r.controller->frontPassengerW->motorTorque, 0.0f);
}

TEST(SimpleCarController, ReleasingTheGasEndsTheChainAndItsStepsStillRewind) {
  CarRig r(0, 0.2f);
  r.t.stepSeconds(1.0);
  r.gas(true);
  r.t.stepSeconds(0.25);
  ASSERT_GE(r.controller->num_of_down, 2);
  r.gas(false);
  const int outstanding = r.controller->num_of_down;
  r.t.stepSeconds(0.1);
  EXPECT_LE(r.controller->num_of_down, outstanding);  // no new step at the next check
  r.t.stepSeconds(0.5);
  EXPECT_EQ(r.controller->num_of_down, 0);
}

TEST(SimpleCarController, SteeringTurnsTheWheelsButTiltsOnlyAboveSixteen) {
  CarRig r(0);
  r.t.stepSeconds(1.0);
  SimpleCarController& c = *r.controller;
  r.steer(1.0f);
  r.t.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(c.frontDriverW->steerAngle, 30.0f);
  EXPECT_FLOAT_EQ(c.frontPassengerW->steerAngle, 30.0f);
  EXPECT_FLOAT_EQ(c.m_steeringAngle, 30.0f);
  EXPECT_EQ(c.num_of_right, 0);
  r.steer(0.0f);
  r.gas(true);
  while (c.current_velocity <= 50.0f) r.t.stepFrames(1);
  const float driverMount = c.frontDriverW->transform().localPosition().y;
  r.steer(-1.0f);
  r.t.stepFrames(6);  // five physics steps
  EXPECT_GE(c.num_of_left, 5);
  EXPECT_EQ(c.num_of_right, 0);
  r.steer(1.0f);
  r.t.stepSeconds(0.35);
  // One step a physics step (every 0.02 s) plus the chain's repeats, none rewound yet.
  EXPECT_GE(c.num_of_right, 17);
  EXPECT_GT(c.frontDriverW->transform().localPosition().y, driverMount + 17 * 0.0025f - 1e-3f);
  r.steer(0.0f);
  r.gas(false);
  r.t.stepSeconds(0.6);
  EXPECT_EQ(c.num_of_left, 0);
  EXPECT_EQ(c.num_of_right, 0);
  EXPECT_EQ(c.num_of_down, 0);
  EXPECT_EQ(c.num_of_brakes, 0);
  EXPECT_FLOAT_EQ(c.m_steeringAngle, 0.0f);
  EXPECT_NEAR(c.frontDriverW->transform().localPosition().y, driverMount, 1e-3f);
}

TEST(SimpleCarController, VisibleWheelsFollowThePhysicsWheels) {
  CarRig r(0);
  r.t.stepSeconds(1.0);
  r.gas(true);
  r.steer(1.0f);
  r.t.stepSeconds(0.5);
  SimpleCarController& c = *r.controller;
  r.t.stepFrames(1);
  sb::Vec3 p;
  sb::Quat q;
  c.frontDriverW->getWorldPose(p, q);
  // The model is placed at the start of a step, from the wheel's pose after the step before.
  EXPECT_LT(glm::distance(c.frontDriverT->transform().position(), p), 0.25f);
  const sb::Vec3 axle = c.frontDriverT->transform().rotation() * sb::Vec3(1, 0, 0);
  const sb::Vec3 carRight = r.car->transform().right();
  // Steered 30 degrees: the axle is turned away from the car's own right.
  EXPECT_NEAR(glm::dot(axle, carRight), std::cos(glm::radians(30.0f)), 0.02f);
}

TEST(SimpleCarController, GalleryWheelsFollowPositionsButKeepTheirRotation) {
  CarRig r(0, 0.0f, true);
  SimpleCarController& c = *r.controller;
  const sb::Quat own = sb::eulerDegrees(0, 45, 0);
  c.rearDriverT->transform().setRotation(own);
  c.rearDriverW->transform().setLocalPosition(c.rearDriverW->transform().localPosition() +
                                              sb::Vec3(0, 0.1f, 0));
  r.t.stepFrames(3);
  sb::Vec3 p;
  sb::Quat q;
  c.rearDriverW->getWorldPose(p, q);
  EXPECT_LT(glm::distance(c.rearDriverT->transform().position(), p), 1e-5f);
  const sb::Quat now = c.rearDriverT->transform().rotation();
  EXPECT_NEAR(std::fabs(glm::dot(now, own)), 1.0f, 1e-5f);
}

struct CheckCase {
  const char* name;
  void (SimpleCarController::*check)();
  std::int32_t SimpleCarController::*counter;
  std::int32_t outstanding;  // the counter when the check runs
  bool gas, brake;
  float steering;
  float squaredSpeed;  // current_velocity when the check runs
  bool steps;
  friend void PrintTo(const CheckCase& k, std::ostream* os) { *os << k.name; }
};

using sbtest::MountRig;

class TiltCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(TiltCheck, StepsOnlyWhileItsConditionHoldsAndEveryStepRewinds) {
  const CheckCase& k = GetParam();
  MountRig r;
  SimpleCarController& c = *r.c;
  const std::array<float, 4> before = r.heights();
  c.*k.counter = k.outstanding;
  c.Acclerate = k.gas;
  c.brake = k.brake;
  c.m_horizontalInput = k.steering;
  c.current_velocity = k.squaredSpeed;
  (c.*k.check)();
  EXPECT_EQ(c.*k.counter, k.outstanding + (k.steps ? 1 : 0));
  if (k.steps) {
    EXPECT_NE(r.heights(), before);
  }
  // The repeat after a step finds the counter past its limit (or the speed measured again at
  // 0), so the chain ends there and its one step comes back 0.4 s on.
  r.t.stepSeconds(0.45);
  EXPECT_EQ(c.*k.counter, k.outstanding);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r.heights()[i], before[i], 1e-6f) << i;
  for (auto other : {&SimpleCarController::num_of_down, &SimpleCarController::num_of_brakes,
                     &SimpleCarController::num_of_left, &SimpleCarController::num_of_right}) {
    if (other != k.counter) {
      EXPECT_EQ(c.*other, 0);
    }
  }
}

using SC = SimpleCarController;
INSTANTIATE_TEST_SUITE_P(
    Limits, TiltCheck,
    testing::Values(
        CheckCase{"AccAtSeven", &SC::needmoreacc, &SC::num_of_down, 7, true, false, 0, 89.9f, true},
        CheckCase{"AccAtEight", &SC::needmoreacc, &SC::num_of_down, 8, true, false, 0, 50, false},
        CheckCase{"AccAtNinety", &SC::needmoreacc, &SC::num_of_down, 0, true, false, 0, 90, false},
        CheckCase{"AccWithoutGas", &SC::needmoreacc, &SC::num_of_down, 0, false, false, 0, 50,
                  false},
        CheckCase{"BrakeAtFive", &SC::needmorebrake, &SC::num_of_brakes, 5, false, true, 0, 10.01f,
                  true},
        CheckCase{"BrakeAtSix", &SC::needmorebrake, &SC::num_of_brakes, 6, false, true, 0, 50,
                  false},
        CheckCase{"BrakeAtTen", &SC::needmorebrake, &SC::num_of_brakes, 0, false, true, 0, 10,
                  false},
        CheckCase{"BrakeReleased", &SC::needmorebrake, &SC::num_of_brakes, 0, false, false, 0, 50,
                  false},
        CheckCase{"RightAtFive", &SC::needmoreright, &SC::num_of_right, 5, false, false, 1, 0,
                  true},
        CheckCase{"RightAtSix", &SC::needmoreright, &SC::num_of_right, 6, false, false, 1, 0,
                  false},
        CheckCase{"RightWhileLeft", &SC::needmoreright, &SC::num_of_right, 0, false, false, -1, 0,
                  false},
        CheckCase{"RightStraight", &SC::needmoreright, &SC::num_of_right, 0, false, false, 0, 0,
                  false},
        CheckCase{"LeftAtFive", &SC::needmoreleft, &SC::num_of_left, 5, false, false, -0.2f, 0,
                  true},
        CheckCase{"LeftAtSix", &SC::needmoreleft, &SC::num_of_left, 6, false, false, -1, 0, false},
        CheckCase{"LeftWhileRight", &SC::needmoreleft, &SC::num_of_left, 0, false, false, 1, 0,
                  false}),
    [](const testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

// Steps are taken along the world's vertical whatever the car's attitude; the car may turn over
// (a loop) before their rewinds come. Every mount still ends where it was in the car's frame, or
// a long run of loops leaves the car tilted on its own wheels.
TEST(SimpleCarController, StepsTakenUprightAndRewoundUpsideDownLeaveTheMountsInPlace) {
  MountRig r;
  SimpleCarController& c = *r.c;
  auto mounts = [&] {
    std::array<sb::Vec3, 4> at;
    const sb::Ref<sb::WheelCollider>* wheels[] = {&c.rearPassengerW, &c.rearDriverW,
                                                  &c.frontPassengerW, &c.frontDriverW};
    for (std::size_t i = 0; i < 4; ++i) at[i] = (*wheels[i])->transform().localPosition();
    return at;
  };
  const std::array<sb::Vec3, 4> before = mounts();
  // No pedal held, so each makes its one step and no repeat.
  c.accelarationEffect();
  c.brakingEffect();
  c.steeringEffectLeft();
  c.steeringEffectRight();
  EXPECT_NE(mounts(), before);
  // Half a turn about the car's length: upside down, as at the top of a loop.
  c.transform().setRotation(glm::angleAxis(glm::pi<float>(), sb::Vec3(0.0f, 0.0f, 1.0f)));
  r.t.stepSeconds(0.45);
  EXPECT_EQ(c.num_of_down + c.num_of_brakes + c.num_of_left + c.num_of_right, 0);
  const std::array<sb::Vec3, 4> after = mounts();
  for (std::size_t i = 0; i < 4; ++i)
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(after[i][axis], before[i][axis], 1e-5f) << i;
}

class GasHeightGate : public testing::TestWithParam<sbtest::HeightGateCase> {};

TEST_P(GasHeightGate, OpensOnlyAboveZeroPointFortyNine) {
  MountRig r(GetParam().mountHeight);
  ASSERT_EQ(r.c->rearDriverW->transform().position().y, GetParam().mountHeight);
  r.c->Accelerate();
  EXPECT_FLOAT_EQ(r.c->rearDriverW->motorTorque, 300.0f);
  r.t.stepSeconds(0.12);
  EXPECT_EQ(r.c->num_of_down, GetParam().tilts ? 1 : 0);
  r.t.stepSeconds(0.4);
  EXPECT_EQ(r.c->num_of_down, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, GasHeightGate, testing::ValuesIn(sbtest::kHeightGates),
                         [](const testing::TestParamInfo<sbtest::HeightGateCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace

namespace {

struct TutorialCase {
  bool tutorial;
  float kept;  // share of the velocity left by one braking step
  friend void PrintTo(const TutorialCase& k, std::ostream* os) {
    *os << (k.tutorial ? "tutorial" : "run");
  }
};

class BrakingStep : public testing::TestWithParam<TutorialCase> {};

TEST_P(BrakingStep, RaisesTheFrontAndSlowsTheCarOutsideTheTutorial) {
  CarRig r(0);
  // A spawner that never runs, only for its tutorial flag.
  auto& spawner = r.t.world.createObject("Spawner").addComponent<Spawner>();
  spawner.setEnabled(false);
  r.t.stepSeconds(0.5);
  spawner.isTutorial = GetParam().tutorial;
  r.gas(true);
  r.t.stepSeconds(2.0);
  SimpleCarController& c = *r.controller;
  const sb::Vec3 velocity = r.body->velocity();
  const float front = c.frontPassengerW->transform().position().y;
  c.brakingEffect();
  EXPECT_NEAR(glm::distance(r.body->velocity(), velocity * GetParam().kept), 0.0f, 1e-5f);
  EXPECT_NEAR(c.frontPassengerW->transform().position().y, front + 0.01f, 1e-5f);
  EXPECT_EQ(c.num_of_brakes, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, BrakingStep,
                         testing::Values(TutorialCase{true, 1.0f}, TutorialCase{false, 0.95f}));

}  // namespace
