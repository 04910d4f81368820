// What the tuned cars do on real Bullet physics: rest, the speed cap, grip, landings, loops and
// repeatability.

#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <vector>

#include "platform/physics/MeshCollider.h"
#include "vehicle/CarRig.h"
#include "vehicle/LoopTrack.h"

namespace {

using sbtest::CarRig;

class EveryKindOfCar : public testing::TestWithParam<int> {};

TEST_P(EveryKindOfCar, AtRestStaysWithinACentimetreForTenSeconds) {
  CarRig r(GetParam());
  r.t.stepSeconds(2.0);  // settle onto the springs
  const sb::Vec3 start = r.position();
  for (int second = 0; second < 10; ++second) {
    r.t.stepSeconds(1.0);
    ASSERT_LT(glm::length(r.position() - start), 0.01f) << "after " << second + 1 << " s";
  }
  EXPECT_LT(glm::length(r.body->velocity()), 1e-3f);
}

TEST_P(EveryKindOfCar, GasHeldReachesTheCapAndTheCapHoldsIt) {
  CarRig r(GetParam());
  r.t.stepSeconds(3.0);  // long enough to fall asleep, if a chassis could
  r.gas(true);
  int frames = 0;
  while (r.squaredSpeed() < 100.0f && frames < 6 * 60) {
    r.t.stepFrames(1);
    ++frames;
  }
  ASSERT_GE(r.squaredSpeed(), 100.0f) << "never reached the cap";
  EXPECT_LT(frames, 5 * 60);
  // One bite of the cap takes a squared speed of 100 to 81, so single samples dip below 90;
  // averaged over a second the car holds 100 +/- 10, and it never runs away above it.
  for (int second = 0; second < 8; ++second) {
    double sum = 0.0;
    for (int f = 0; f < 60; ++f) {
      r.t.stepFrames(1);
      const float s = r.squaredSpeed();
      ASSERT_LE(s, 110.0f);
      ASSERT_GE(s, 80.0f);
      sum += s;
    }
    EXPECT_NEAR(sum / 60.0, 100.0, 10.0) << "second " << second;
  }
  EXPECT_GT(r.car->transform().up().y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryKindOfCar, testing::Range(0, content::kCarCount));

float secondsToSquaredSpeed(int car, float target) {
  CarRig r(car);
  r.t.stepSeconds(1.0);
  r.gas(true);
  int frames = 0;
  while (r.squaredSpeed() < target && frames < 600) {
    r.t.stepFrames(1);
    ++frames;
  }
  return static_cast<float>(frames) / 60.0f;
}

TEST(CarPhysics, QuickerCarsPullHarderWithinTheSameCap) {
  const float slow = secondsToSquaredSpeed(0, 90.0f);
  const float middle = secondsToSquaredSpeed(8, 90.0f);
  const float quick = secondsToSquaredSpeed(20, 90.0f);
  EXPECT_LT(quick, middle);
  EXPECT_LT(middle, slow);
  EXPECT_LT(slow, 4.0f);
}

// The largest sideways slip of the rear wheels over one second of full right lock at the cap.
float rearSlipInATurn(bool driftGrip) {
  CarRig r(0);
  r.t.stepSeconds(1.0);
  r.gas(true);
  r.t.stepSeconds(6.0);
  if (driftGrip) {
    for (auto* w : {&r.controller->frontDriverW, &r.controller->frontPassengerW,
                    &r.controller->rearDriverW, &r.controller->rearPassengerW}) {
      (*w)->sidewaysFriction.extremumSlip = 1.0f;
      (*w)->sidewaysFriction.stiffness = 0.6f;
    }
  }
  r.steer(1.0f);
  float largest = 0.0f;
  for (int f = 0; f < 60; ++f) {
    r.t.stepFrames(1);
    sb::WheelHit hit;
    for (auto* w : {&r.controller->rearDriverW, &r.controller->rearPassengerW})
      if ((*w)->getGroundHit(hit)) largest = std::max(largest, std::fabs(hit.sidewaysSlip));
  }
  EXPECT_GT(r.car->transform().up().y, 0.98f) << "the car tipped";
  return largest;
}

TEST(CarPhysics, NormalGripHoldsTheTurnAndDriftGripSlides) {
  const float normal = rearSlipInATurn(false);
  const float drift = rearSlipInATurn(true);
  EXPECT_LT(normal, 0.2f);
  EXPECT_GT(drift, 2.0f * normal);
}

TEST(CarPhysics, FullLockAtTheCapFollowsATightTurn) {
  CarRig r(0);
  r.t.stepSeconds(1.0);
  r.gas(true);
  r.t.stepSeconds(6.0);
  const sb::Vec3 heading = r.forward();
  const sb::Vec3 start = r.position();
  r.steer(1.0f);
  r.t.stepSeconds(1.0);
  // A quarter turn and more within a second, inside a circle a road turn can hold.
  EXPECT_LT(glm::dot(heading, r.forward()), 0.0f);
  EXPECT_LT(glm::length(r.position() - start), 9.0f);
  EXPECT_GT(r.position().x, start.x + 2.0f);  // right is +x for a car heading +z
}

TEST(CarPhysics, AHardLandingDoesNotLaunchTheCar) {
  CarRig r(0);
  r.t.stepSeconds(2.0);
  const float rest = r.position().y;
  r.car->transform().setPosition(r.position() + sb::Vec3(0, 2, 0));
  bool falling = false, landed = false;
  float rise = 0.0f, upward = 0.0f;
  for (int f = 0; f < 3 * 60; ++f) {
    r.t.stepFrames(1);
    const float vy = r.body->velocity().y;
    if (vy < -3.0f) falling = true;
    if (falling && vy >= 0.0f) landed = true;
    if (landed) {
      rise = std::max(rise, r.position().y - rest);
      upward = std::max(upward, vy);
    }
  }
  ASSERT_TRUE(landed);
  EXPECT_LT(rise, 0.05f);
  EXPECT_LT(upward, 1.5f);
  EXPECT_NEAR(r.position().y, rest, 0.01f);
}

TEST(CarPhysics, ALoopDrivenAtFullGasIsCompleted) {
  CarRig r(0);
  sbtest::LoopTrack loop;
  auto& road = r.t.world.createObject("Loop");
  road.transform().setPosition({0, 0.001f, 0});
  road.addComponent<sb::MeshCollider>(loop.mesh());
  r.car->transform().setPosition({0, 0.8f, -25});
  r.t.stepSeconds(1.0);
  r.gas(true);
  // The driver only keeps the car on the ribbon, which drifts sideways round the loop.
  float angle = 0.0f, highest = 0.0f;
  for (int f = 0; f < 10 * 60; ++f) {
    const sb::Vec3 p = r.position();
    if (p.z > 0.0f || p.y > 1.5f) {
      const float around = loop.angleAt(p);
      if (std::fabs(around - angle) < 1.0f) angle = around;
    }
    if (angle > 5.5f && p.y < 1.5f) angle = 2.0f * std::numbers::pi_v<float>;  // out again
    highest = std::max(highest, p.y);
    const float error = p.x - loop.centreX(angle);
    r.steer(std::clamp(-1.5f * error - 0.5f * r.body->velocity().x, -1.0f, 1.0f));
    r.t.stepFrames(1);
  }
  EXPECT_GT(highest, 2.0f * loop.radius - 1.0f);  // went over the top
  EXPECT_GT(r.position().z, 15.0f);               // and drove on past the exit
  EXPECT_NEAR(r.position().x, loop.shift, 1.0f);
  EXPECT_NEAR(r.position().y, 0.8f, 0.1f);
  EXPECT_GT(r.car->transform().up().y, 0.99f);
}

TEST(CarPhysics, WheelsRollWithTheRoad) {
  CarRig r(0);
  r.t.stepSeconds(1.0);
  r.body->setVelocity(r.forward() * 2.0f);  // coasting, no torque
  r.t.stepSeconds(0.5);
  sb::WheelCollider& w = r.wheel(2);
  const float along = glm::dot(r.body->velocity(), r.forward());
  ASSERT_GT(along, 1.5f);
  EXPECT_NEAR(w.angularVelocity() * w.radius, along, 0.05f * along);
  sb::Vec3 p;
  sb::Quat before, after;
  w.getWorldPose(p, before);
  r.t.stepFrames(3);
  w.getWorldPose(p, after);
  // Rolling forward turns the wheel about the car's right axis, its top going forwards.
  sb::Quat turn = glm::normalize(after * glm::inverse(before));
  if (turn.w < 0.0f) turn = -turn;  // the short way round, across the spin angle's wrap
  const sb::Vec3 spin = glm::axis(turn) * glm::angle(turn);
  EXPECT_GT(glm::dot(spin, r.car->transform().right()), 0.1f);
  EXPECT_GT(glm::dot(glm::cross(spin, r.car->transform().up()), r.forward()), 0.0f);
  EXPECT_LT(glm::length(glm::cross(glm::normalize(spin), r.car->transform().right())), 0.05f);
}

struct Trace {
  std::vector<sb::Vec3> positions;
  std::vector<sb::Quat> rotations;
};

Trace drive() {
  CarRig r(5);
  Trace trace;
  r.t.stepSeconds(0.5);
  r.gas(true);
  for (int f = 0; f < 6 * 60; ++f) {
    if (f == 180) r.steer(1.0f);
    if (f == 240) r.steer(-1.0f);
    if (f == 300) r.gas(false);
    r.t.stepFrames(1);
    trace.positions.push_back(r.position());
    trace.rotations.push_back(r.car->transform().rotation());
  }
  return trace;
}

TEST(CarPhysics, SameInputsTwiceGiveBitIdenticalPoses) {
  const Trace a = drive();
  const Trace b = drive();
  ASSERT_EQ(a.positions.size(), b.positions.size());
  EXPECT_EQ(0, std::memcmp(a.positions.data(), b.positions.data(),
                           a.positions.size() * sizeof(sb::Vec3)));
  EXPECT_EQ(0, std::memcmp(a.rotations.data(), b.rotations.data(),
                           a.rotations.size() * sizeof(sb::Quat)));
}

}  // namespace
