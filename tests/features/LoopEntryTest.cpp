// Cars that leave the middle of the road at the double loop's way in, under real physics in
// scene 0: a wheel over a ribbon's rim or under it is not on the road, so nothing holds a car
// there with the gas down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/CourseRig.h"
#include "platform/physics/WheelCollider.h"

namespace {

using coursetest::CourseRig;
using road::Piece;

std::vector<coursetest::Leg> loopCourse() {
  return {{Piece::VerticalPlatform}, {Piece::VerticalPlatform}, {Piece::VerticalPlatform},
          {Piece::Double_loop},      {Piece::VerticalPlatform}, {Piece::VerticalPlatform}};
}
constexpr std::size_t kLoop = 3;

std::vector<sb::WheelCollider*> wheelsOf(const sb::GameObject& car) {
  std::vector<sb::WheelCollider*> wheels;
  car.getComponentsInChildren(wheels);
  return wheels;
}

int wheelsDown(const sb::GameObject& car) {
  int down = 0;
  for (const sb::WheelCollider* w : wheelsOf(car)) down += w->isGrounded();
  return down;
}

// Puts the car's centre of mass at `centre`, at rest.
void putCar(CourseRig& r, const sb::Vec3& centre, const sb::Quat& rotation) {
  r.car->transform().setPositionAndRotation(centre - rotation * r.body->centerOfMass(), rotation);
  r.body->setVelocity(sb::Vec3(0.0f));
  r.body->setAngularVelocity(sb::Vec3(0.0f));
}

struct Steering {
  const char* name;
  const char* arrow;  // held with the gas; null for none
};

class LoopRim : public ::testing::TestWithParam<Steering> {};

// Where a driver who turned right at the loop's way in at 10 m/s stopped for good, gas held: nose
// up the first climb at 45 degrees, across the ribbon, the right-hand wheels over its rim. The
// wheels touching the rim with their sides counted as on the road; the loop's hold took its
// gravity from them too and pressed the car into the rim, and the tyres' drive went into
// contacts tilted against it. The car must drive on, round the loop, off its side or over.
TEST_P(LoopRim, ACarLeftAcrossTheRimOfTheFirstClimbDoesNotStandStill) {
  CourseRig r(loopCourse(), 0);
  const sb::Vec3 root = r.piece(kLoop).transform().position();
  putCar(r, root + sb::Vec3(9.5119f, 1.4726f, 7.4937f),
         glm::normalize(sb::Quat(-0.1029f, -0.0736f, 0.9088f, 0.3976f)));
  if (GetParam().arrow) r.t.press(*r.t.world.find(GetParam().arrow), 2);

  sb::Vec3 last = r.car->transform().position();
  double stillSince = r.t.world.time().time;
  const double until = r.t.world.time().time + 10.0;
  while (r.running() && r.t.world.time().time < until) {
    r.t.stepFrames(1);
    const sb::Vec3 p = r.car->transform().position();
    // A car on its side or roof waits for the restart offer; one on its wheels must not stall.
    if (glm::distance(p, last) > 0.25f || wheelsDown(*r.car) < 3) {
      last = p;
      stillSince = r.t.world.time().time;
    }
    ASSERT_LT(r.t.world.time().time - stillSince, 2.0)
        << "standing still on " << wheelsDown(*r.car) << " wheels at " << p.x << " " << p.y << " "
        << p.z << ", squared speed " << r.squaredSpeed();
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, LoopRim,
                         ::testing::Values(Steering{"Straight", nullptr},
                                           Steering{"Left", content::hud::kLeftPedal},
                                           Steering{"Right", content::hud::kRightPedal}),
                         [](const auto& c) { return std::string(c.param.name); });

struct Pass {
  const char* name;
  float sign;  // right of the middle positive
  float room;  // between the car's side and the mine's
};

class LoopWayIn : public ::testing::TestWithParam<Pass> {};

// A straight's mine stands at its far end, on the loop's joint. A 1.5-wide car (car 7) passes it
// at 9.4 m/s with a little room to spare, holds that line until its tail is past the mine, then
// steers back to the middle: it must meet no mine and go round both loops. When the way in
// narrowed to the loops' 4 m a metre and a half past the joint, a car passing with 0.4 m or more
// to spare had its outer wheels over the ribbon's rim before its tail had cleared the mine, and it
// dropped off the side at the foot of the climb (the driver bot passes with 0.4 m).
TEST_P(LoopWayIn, AWideCarPassesAMineOnTheJointAndGoesRoundTheLoop) {
  std::vector<coursetest::Leg> legs = loopCourse();
  legs[kLoop - 1].item = 2;  // the straight's mine
  CourseRig r(legs, 7);
  const sb::Ref<sb::GameObject> mine(r.piece(kLoop - 1).child(2));
  ASSERT_TRUE(mine->activeInHierarchy());
  const sb::Vec3 joint =
      r.piece(kLoop).transform().position() + road::buildPiece(Piece::Double_loop).join.entry;
  const sb::Vec3 heading = glm::normalize(r.line[1] - r.line[0]);
  const sb::Vec3 right(heading.z, 0.0f, -heading.x);
  ASSERT_LT(glm::distance(mine->transform().position(), joint), 0.01f);

  // The mine's half side and the car's half width, then the room between them.
  const float across = GetParam().sign * (0.5f + 0.75f + GetParam().room);
  putCar(r, joint - heading * 8.0f + right * across + sb::Vec3(0.0f, 0.55f, 0.0f),
         glm::quatLookAtLH(heading, sb::Vec3(0, 1, 0)));
  r.body->setVelocity(heading * 9.4f);
  constexpr float kTail = 2.0f;  // from the car's middle to past its rear bumper
  const double until = r.t.world.time().time + 12.0;
  bool metMine = false;
  while (r.running() && r.t.world.time().time < until &&
         glm::distance(r.car->transform().position(), r.end) > 12.0f) {
    const sb::Vec3 at = r.car->transform().position();
    if (glm::dot(at - joint, heading) > kTail + 0.5f) {
      r.drive();
      continue;
    }
    // Holding the passing line, aimed 4 m ahead on it as the course driver aims at the middle.
    const sb::Vec3 aim = at + heading * 4.0f + right * (across - glm::dot(at - joint, right));
    const sb::Vec3 local = glm::inverse(r.car->transform().rotation()) * (aim - at);
    r.controller->m_horizontalInput =
        std::clamp(2.5f * local.x / std::max(1.0f, glm::length(local)), -1.0f, 1.0f);
    r.t.stepFrames(1);
    // Met, it is gone at once; left behind, it goes with its piece later.
    metMine = metMine || !mine || !mine->activeInHierarchy();
  }
  const sb::Vec3 p = r.car->transform().position();
  EXPECT_FALSE(metMine);
  EXPECT_TRUE(r.running() && glm::distance(p, r.end) <= 12.0f)
      << "fell or stopped at " << p.x << " " << p.y << " " << p.z;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, LoopWayIn,
    ::testing::Values(Pass{"LeftClose", -1.0f, 0.1f}, Pass{"LeftRoomy", -1.0f, 0.4f},
                      Pass{"LeftWide", -1.0f, 0.7f}, Pass{"RightClose", 1.0f, 0.1f},
                      Pass{"RightRoomy", 1.0f, 0.4f}, Pass{"RightWide", 1.0f, 0.7f}),
    [](const auto& c) { return std::string(c.param.name); });

// Car 0 on the straight before the loop, level, its right-hand wheels' middles a fifth of a metre
// past the road's edge: only their sides reach its rim.
TEST(WheelGround, WheelsOverTheRoadsEdgeHangInTheAir) {
  CourseRig r(loopCourse(), 0);
  const sb::Vec3 heading = glm::normalize(r.line[1] - r.line[0]);
  const sb::Vec3 right(heading.z, 0.0f, -heading.x);
  const sb::Quat level = glm::quatLookAtLH(heading, sb::Vec3(0, 1, 0));
  r.car->transform().setPositionAndRotation(r.line[0] + heading * 10.0f + sb::Vec3(0, 0.85f, 0),
                                            level);
  float outermost = 0.0f;
  for (const sb::WheelCollider* w : wheelsOf(*r.car))
    outermost = std::max(outermost, glm::dot(w->transform().position() - r.line[0], right));
  const float edge = road::kRoadWidth * 0.5f;
  r.car->transform().setPosition(r.car->transform().position() + right * (edge + 0.2f - outermost));
  r.body->setVelocity(sb::Vec3(0.0f));
  r.t.stepFrames(1);

  for (const sb::WheelCollider* w : wheelsOf(*r.car)) {
    const float across = glm::dot(w->transform().position() - r.line[0], right);
    SCOPED_TRACE(across);
    EXPECT_EQ(w->isGrounded(), across < edge);
  }
}

// Car 0 dropped on its roof on the straight. A wheel's sweep starts a tyre's radius above its
// mount, which on an upturned car is below it, under the road: seen from there the road's
// underside read as ground, and the loop's hold then turned the car's gravity upwards.
TEST(WheelGround, AnUpturnedCarOnTheRoadHasNoWheelOnIt) {
  CourseRig r(loopCourse(), 0);
  const sb::Vec3 heading = glm::normalize(r.line[1] - r.line[0]);
  putCar(r, r.line[0] + heading * 10.0f + sb::Vec3(0.0f, 1.2f, 0.0f),
         glm::quatLookAtLH(heading, sb::Vec3(0, -1, 0)));
  int framesOnAWheel = 0;
  for (int frame = 0; frame < 120; ++frame) {
    r.t.stepFrames(1);
    framesOnAWheel += wheelsDown(*r.car) > 0;
  }
  EXPECT_EQ(framesOnAWheel, 0);
  EXPECT_NEAR(r.car->transform().up().y, -1.0f, 0.05f);
  EXPECT_LT(r.squaredSpeed(), 0.01f);
}

}  // namespace
