/*
 * Drives the wheel component through whole brake presses, drifts and mount resets on a simulated
 * car and checks the grip, torque, lights and counters left behind. Rig builds the car, wires the
 * component to it and lets the world run for a second, so a test starts from a settled scene. From
 * there a test calls the component, steps the world's clock and reads state back, usually just
 * before and just after a timed call is due. The light rules are also run alone on bare lights,
 * and the height gate on a separate mount rig where the wheel height is given directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "economy/PersistentKeys.h"
#include "platform/render/Light.h"
#include "vehicle/BrakeLights.h"
#include "vehicle/CarRig.h"
#include "vehicle/MountRig.h"
#include "vehicle/MountTable.h"
#include "vehicle/WheelColliderController.h"

namespace {

using sbtest::CarRig;

// The wheel component wired to the rig's car as the car spawner wires it.
struct Rig {
  // The car number is stored before the component is added, so the component can find it when it
  // starts. Wheels are indexed back right, back left, front right, front left, and the loops and
  // tables below rely on that order. The closing second of simulation matters too: tests use
  // light1 and light2 straight afterwards, and nothing here assigns them.
  explicit Rig(float roadHeight = 0.0f, std::int32_t selectedCar = 0) : car(0, roadHeight) {
    car.t.store().setInt(keys::SelectedCar, selectedCar);
    auto& object = car.t.world.createObject("WheelColliderController");
    wheels = &object.addComponent<WheelColliderController>();
    wheels->backRight = car.wheel(0);
    wheels->backLeft = car.wheel(1);
    wheels->frontRight = car.wheel(2);
    wheels->frontLeft = car.wheel(3);
    // The same wheel as frontLeft, so moving one moves the other.
    wheels->frontDriverW = car.wheel(3);
    wheels->back_light1 = car.car->child(4).child(0);
    wheels->back_light2 = car.car->child(4).child(1);
    car.t.stepSeconds(1.0);
  }
  // Compares exactly, which works as long as the grip values are assigned as constants and not
  // reached by arithmetic. One wheel that differs fails the whole check.
  bool driftGripOnAllFour() const {
    for (int i = 0; i < 4; ++i) {
      const sb::WheelFrictionCurve& c = car.wheel(i).sidewaysFriction;
      if (c.extremumSlip != 1.0f || c.stiffness != 0.6f) return false;
    }
    return true;
  }
  bool normalGripOnAllFour() const {
    for (int i = 0; i < 4; ++i) {
      const sb::WheelFrictionCurve& c = car.wheel(i).sidewaysFriction;
      if (c.extremumSlip != 0.2f || c.stiffness != 1.0f) return false;
    }
    return true;
  }
  // Owns the world that the component lives in; wheels is only a pointer into it and must not
  // outlive this member.
  CarRig car;
  WheelColliderController* wheels = nullptr;
};

TEST(WheelColliderController, ASecondBrakePressDoesNotExtendTheDrift) {
  Rig r;
  // A copy taken before the drift, since the wheel's own curve is about to change. It comes from
  // wheel 0 but is compared with wheel 2, so the car's wheels must start with equal values.
  const sb::WheelFrictionCurve designed = r.car.wheel(0).sidewaysFriction;
  r.wheels->HandBrake();
  EXPECT_TRUE(r.wheels->isDrifting);
  EXPECT_TRUE(r.driftGripOnAllFour());
  // The grip swap keeps the designer's other three values.
  EXPECT_EQ(r.car.wheel(2).sidewaysFriction.asymptoteSlip, designed.asymptoteSlip);
  EXPECT_EQ(r.car.wheel(2).sidewaysFriction.extremumValue, designed.extremumValue);
  r.car.t.stepSeconds(0.5);
  // Pressed at 0.5 s. The drift still holds at 0.95 s and is over at 1.05 s, one second after the
  // first press; had this press restarted the clock, it would have lasted until 1.5 s.
  r.wheels->HandBrake();
  r.car.t.stepSeconds(0.45);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.car.t.stepSeconds(0.1);
  EXPECT_FALSE(r.wheels->isDrifting);
  EXPECT_TRUE(r.normalGripOnAllFour());
  EXPECT_EQ(r.wheels->frictionCurve, r.car.wheel(1).sidewaysFriction);
}

TEST(WheelColliderController, ADriftEndedEarlyLeavesItsPendingEndForTheNextOne) {
  Rig r;
  r.wheels->HandBrake();  // 0 s
  r.car.t.stepSeconds(0.3);
  r.wheels->GoNormal();  // a cancel zone at 0.3 s
  EXPECT_FALSE(r.wheels->isDrifting);
  r.car.t.stepSeconds(0.2);
  r.wheels->HandBrake();  // a new drift at 0.5 s
  // Now at 0.95 s, just short of the end booked by the first press. The second drift gets a little
  // over half a second instead of a full one, because GoNormal restores the grip without
  // cancelling that booking.
  r.car.t.stepSeconds(0.45);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.car.t.stepSeconds(0.1);  // 1.05 s: ended by the first drift's call
  EXPECT_FALSE(r.wheels->isDrifting);
}

TEST(WheelColliderController, LongDriftsHoldUntilCancelledAndLongTurnsEndTwoSecondsOn) {
  Rig r;
  r.wheels->HandBrake();
  // Drops the end that HandBrake booked, so the drift outlives its usual second and is still on
  // after three.
  r.wheels->CancelAllInvokes();
  r.car.t.stepSeconds(3.0);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.wheels->LongDrift();
  // Despite its name this books an end, two seconds from now: still drifting at 1.95 s, finished
  // at 2.05 s.
  r.wheels->CancelTheInvoke();
  r.car.t.stepSeconds(1.95);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.car.t.stepSeconds(0.1);
  EXPECT_FALSE(r.wheels->isDrifting);
}

TEST(WheelColliderController, GoNormalnvokeWaitsWhileTheGasIsHeld) {
  Rig r;
  r.wheels->LongDrift();
  // The method is looked up by this string, so its spelling must match the component's exactly.
  r.wheels->invokeRepeating("GoNormalnvoke", 0.1f, 0.1f);
  r.car.gas(true);
  r.car.t.stepSeconds(0.5);
  EXPECT_TRUE(r.wheels->isDrifting);
  EXPECT_TRUE(r.wheels->isInvoking("GoNormalnvoke"));
  r.car.gas(false);
  // Long enough for at least one 0.1 s tick after the gas is let go. That tick ends the drift and
  // also stops the repetition.
  r.car.t.stepSeconds(0.15);
  EXPECT_FALSE(r.wheels->isDrifting);
  EXPECT_FALSE(r.wheels->isInvoking("GoNormalnvoke"));
}

struct LightCase {
  float designed;
  float afterPress;
  float afterRelease;
  friend void PrintTo(const LightCase& k, std::ostream* os) { *os << k.designed; }
};

class BrakeLightsByDay : public testing::TestWithParam<LightCase> {};

// By day a press changes nothing, while a release takes 2 off both lights if the intensity is
// above 3. So 5 falls to 3 and 3.5 falls to 1.5, below the threshold itself, but exactly 3 stays.
TEST_P(BrakeLightsByDay, PressLeavesThemAndReleaseDimsOnlyAboveThree) {
  Rig r;
  r.wheels->light1->intensity = GetParam().designed;
  r.wheels->light2->intensity = GetParam().designed;
  r.wheels->BrakePower();
  EXPECT_FLOAT_EQ(r.wheels->light1->intensity, GetParam().afterPress);
  r.wheels->BrakesGoNormal();
  EXPECT_FLOAT_EQ(r.wheels->light1->intensity, GetParam().afterRelease);
  EXPECT_FLOAT_EQ(r.wheels->light2->intensity, GetParam().afterRelease);
}

INSTANTIATE_TEST_SUITE_P(Intensities, BrakeLightsByDay,
                         testing::Values(LightCase{1, 1, 1}, LightCase{3, 3, 3}, LightCase{5, 5, 3},
                                         LightCase{3.5f, 3.5f, 1.5f}));

struct NightLightCase {
  bool night;
  sb::Vec2 designed;  // first and second light
  sb::Vec2 afterPress;
  sb::Vec2 afterRelease;
  friend void PrintTo(const NightLightCase& k, std::ostream* os) {
    *os << (k.night ? "night " : "day ") << k.designed.x << "/" << k.designed.y;
  }
};

class BrakeLightRules : public testing::TestWithParam<NightLightCase> {};

// The component reads night from the lighting, which the run scene does not have yet; its rules
// are checked here for both times of day.
TEST_P(BrakeLightRules, BrightenAtNightAndDimWhileTheFirstIsAboveThree) {
  const NightLightCase& k = GetParam();
  sbtest::TestWorld t;
  auto& first = t.world.createObject("BrakeLight1").addComponent<sb::Light>();
  auto& second = t.world.createObject("BrakeLight2").addComponent<sb::Light>();
  first.intensity = k.designed.x;
  second.intensity = k.designed.y;
  // At night a press adds 2 to each light. The release then tests the first light alone and treats
  // both alike: from 0.5 and 4 the press gives 2.5 and 6, and since 2.5 is not above 3 the second
  // keeps its 6.
  brakelights::onPress(k.night, &first, &second);
  EXPECT_FLOAT_EQ(first.intensity, k.afterPress.x);
  EXPECT_FLOAT_EQ(second.intensity, k.afterPress.y);
  brakelights::onRelease(&first, &second);
  EXPECT_FLOAT_EQ(first.intensity, k.afterRelease.x);
  EXPECT_FLOAT_EQ(second.intensity, k.afterRelease.y);
}

INSTANTIATE_TEST_SUITE_P(
    DayAndNight, BrakeLightRules,
    testing::Values(NightLightCase{true, {1, 1}, {3, 3}, {3, 3}},  // 3 is not above 3
                    NightLightCase{true, {2, 2}, {4, 4}, {2, 2}},
                    NightLightCase{true, {0.5f, 4}, {2.5f, 6}, {2.5f, 6}},  // the first decides
                    NightLightCase{true, {4, 1}, {6, 3}, {4, 1}},
                    NightLightCase{false, {1, 1}, {1, 1}, {1, 1}},
                    NightLightCase{false, {3.01f, 3.01f}, {3.01f, 3.01f}, {1.01f, 1.01f}}));

TEST(WheelColliderController, PressesAtNightWithoutReleasesKeepBrightening) {
  sbtest::TestWorld t;
  auto& light = t.world.createObject("BrakeLight1").addComponent<sb::Light>();
  light.intensity = 1.0f;
  // Three presses take the light from 1 to 7. The releases go 7, 5, 3 and then stop, so the
  // starting value of 1 is not reached again. Both calls accept a null second light.
  for (int press = 0; press < 3; ++press) brakelights::onPress(true, &light, nullptr);
  EXPECT_FLOAT_EQ(light.intensity, 7.0f);
  brakelights::onRelease(&light, nullptr);
  brakelights::onRelease(&light, nullptr);
  brakelights::onRelease(&light, nullptr);
  EXPECT_FLOAT_EQ(light.intensity, 3.0f);
}

TEST(WheelColliderController, BrakesGoOnTheBackWheelsAndComeOffAllFour) {
  Rig r;
  // A marker on a front wheel: the press must leave it at 7, while the release clears it along
  // with the others.
  r.car.wheel(2).brakeTorque = 7.0f;
  r.wheels->BrakePower();
  EXPECT_FLOAT_EQ(r.car.wheel(0).brakeTorque, 100000.0f);
  EXPECT_FLOAT_EQ(r.car.wheel(1).brakeTorque, 100000.0f);
  EXPECT_FLOAT_EQ(r.car.wheel(2).brakeTorque, 7.0f);
  r.wheels->BrakesGoNormal();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r.car.wheel(i).brakeTorque, 0.0f);
}

struct GateCase {
  float roadHeight;
  bool chain;
  friend void PrintTo(const GateCase& k, std::ostream* os) { *os << "road at " << k.roadHeight; }
};

class BrakeGate : public testing::TestWithParam<GateCase> {};

TEST_P(BrakeGate, TheBrakingChainStartsOnlyAboveTheHeightGate) {
  Rig r(GetParam().roadHeight);
  r.car.gas(true);
  r.car.t.stepSeconds(3.0);
  r.car.gas(false);
  r.car.controller->brake = true;
  const float before = r.car.squaredSpeed();
  r.wheels->BrakePower();
  // Room for one braking step but not two, as they come 0.1 s apart. A step cuts the speed by a
  // twentieth, so the squared speed must fall below 0.95 * 0.95 = 0.9025 of its earlier value.
  r.car.t.stepSeconds(0.12);
  EXPECT_EQ(r.car.controller->num_of_brakes, GetParam().chain ? 1 : 0);
  if (GetParam().chain) {
    EXPECT_LT(r.car.squaredSpeed(), before * 0.95f * 0.95f);
  }
  r.car.controller->brake = false;
  r.wheels->BrakesGoNormal();
  // Outlasts the 0.4 s a step lives, so the count must be back at zero.
  r.car.t.stepSeconds(1.0);
  EXPECT_EQ(r.car.controller->num_of_brakes, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, BrakeGate,
                         testing::Values(GateCase{0.0f, false}, GateCase{0.2f, true}));

class BrakeHeightGate : public testing::TestWithParam<sbtest::HeightGateCase> {};

TEST_P(BrakeHeightGate, StartsTheBrakingChainOnlyAboveZeroPointFortyNine) {
  sbtest::MountRig r(GetParam().mountHeight);
  auto& wheels =
      r.t.world.createObject("WheelColliderController").addComponent<WheelColliderController>();
  wheels.backRight = r.c->rearPassengerW;
  wheels.backLeft = r.c->rearDriverW;
  wheels.frontDriverW = r.c->frontDriverW;
  // Checks the setup before braking: the wheel must sit at exactly the case's height, and the
  // shared controller instance must be this rig's, or the counts below would say nothing about the
  // gate.
  ASSERT_EQ(wheels.frontDriverW->transform().position().y, GetParam().mountHeight);
  ASSERT_EQ(SimpleCarController::instance.get(), r.c);
  wheels.BrakePower();
  // Expected in every case: the gate holds back the braking chain, not the torque on the back
  // wheels.
  EXPECT_FLOAT_EQ(wheels.backRight->brakeTorque, 100000.0f);
  r.t.stepSeconds(0.12);
  EXPECT_EQ(r.c->num_of_brakes, GetParam().tilts ? 1 : 0);
  r.t.stepSeconds(0.4);
  EXPECT_EQ(r.c->num_of_brakes, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, BrakeHeightGate, testing::ValuesIn(sbtest::kHeightGates),
                         [](const testing::TestParamInfo<sbtest::HeightGateCase>& p) {
                           // Becomes part of the test's name, so each case's name must be unique
                           // and use only letters, digits and underscores.
                           return std::string(p.param.name);
                         });

TEST(WheelColliderController, HeldBrakesRepeatTheDiveUntilSlowAndEveryStepRewinds) {
  Rig r(0.2f);
  SimpleCarController& c = *r.car.controller;
  r.car.gas(true);
  r.car.t.stepSeconds(4.0);
  r.car.gas(false);
  ASSERT_GT(c.current_velocity, 60.0f);
  const float frontMount = c.frontDriverW->transform().localPosition().y;
  c.brake = true;
  r.wheels->HandBrake();
  r.wheels->BrakePower();
  int steps = 0, most = 0, last = 0;
  for (int f = 0; f < 60; ++f) {
    r.car.t.stepFrames(1);
    // Counts rises between frames only. A step that starts in the same frame as another ends
    // leaves the count level and is missed, so steps is a lower bound.
    if (c.num_of_brakes > last) steps += c.num_of_brakes - last;
    last = c.num_of_brakes;
    most = std::max(most, c.num_of_brakes);
  }
  // One step every 0.1 s while the squared speed is above 10, each slowing the car by a
  // twentieth; they live 0.4 s, so no more than four or five are out at once.
  EXPECT_GE(steps, 2);
  EXPECT_LE(most, 5);
  EXPECT_LE(c.current_velocity, 10.0f);
  c.brake = false;
  r.wheels->BrakesGoNormal();
  r.car.t.stepSeconds(1.0);
  EXPECT_EQ(c.num_of_brakes, 0);
  EXPECT_EQ(c.num_of_down, 0);
  EXPECT_EQ(c.num_of_left, 0);
  EXPECT_EQ(c.num_of_right, 0);
  // The dive has to be fully undone: with all four counters at zero, the front mount is back
  // within 0.001 of its height before braking.
  EXPECT_NEAR(c.frontDriverW->transform().localPosition().y, frontMount, 1e-3f);
}

TEST(WheelColliderController, ADriftLastsTheCarsDriftTimeOfTheMomentItStarts) {
  Rig r;
  r.car.controller->max_drift_time = 1.2f;  // inside a long turn
  r.wheels->HandBrake();
  r.car.controller->max_drift_time = 1.0f;  // leaving it does not shorten the drift
  // Past the new 1.0 s but short of the 1.2 s in force when the drift began, so it must still be
  // on; at 1.25 s it is over.
  r.car.t.stepSeconds(1.15);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.car.t.stepSeconds(0.1);
  EXPECT_FALSE(r.wheels->isDrifting);
}

TEST(WheelColliderController, MountValuesLoadOnlyForCarsOfTheGallery) {
  Rig r(0.0f, 21);
  EXPECT_EQ(r.wheels->selectedCar, 21);
  EXPECT_FLOAT_EQ(r.wheels->BRwheelColliderX, 0.0f);  // left as they were
  EXPECT_FLOAT_EQ(r.wheels->height, 0.0f);
  // WheelsGoNormal reads the store again on each call, so a changed selection takes effect without
  // a new component.
  r.car.t.store().setInt(keys::SelectedCar, 6);
  r.wheels->WheelsGoNormal();
  EXPECT_FLOAT_EQ(r.wheels->BRwheelColliderX, 0.6f);
  EXPECT_FLOAT_EQ(r.wheels->BLwheelColliderZ, -0.9049948f);
  EXPECT_FLOAT_EQ(r.wheels->FLwheelColliderZ, 1.186028f);
  EXPECT_FLOAT_EQ(r.wheels->FRwheelColliderZ, 1.186f);
  EXPECT_FLOAT_EQ(r.wheels->height, -0.35f);
  r.car.t.store().setInt(keys::SelectedCar, -1);
  r.wheels->WheelsGoNormal();
  EXPECT_EQ(r.wheels->selectedCar, -1);
  // For -1 the number is taken over but no mounts are loaded, so the values of car 6 remain.
  EXPECT_FLOAT_EQ(r.wheels->BLwheelColliderZ, -0.9049948f);
}

TEST(WheelColliderController, WheelsGoNormalResetsOffsetsAndKeepsHeights) {
  Rig r;
  std::array<float, 4> heights{};
  for (int i = 0; i < 4; ++i) {
    sb::Transform& t = r.car.wheel(i).transform();
    // Each wheel is raised by a different amount, 0.01 to 0.04, so a height that is reset or
    // swapped between wheels shows up.
    heights[static_cast<std::size_t>(i)] = t.localPosition().y + 0.01f * static_cast<float>(i + 1);
    t.setLocalPosition({0.9f, heights[static_cast<std::size_t>(i)], 0.1f});
  }
  r.wheels->WheelsGoNormal();
  const WheelMounts& m = kWheelMounts[0];
  // Pairs of sideways and lengthwise offset in wheel order; the y of each pair is compared with
  // the wheel's z.
  const sb::Vec2 expected[] = {{m.rightX, m.backRightZ},
                               {m.leftX, m.backLeftZ},
                               {m.rightX, m.frontRightZ},
                               {m.leftX, m.frontLeftZ}};
  for (int i = 0; i < 4; ++i) {
    const sb::Vec3 p = r.car.wheel(i).transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, expected[i].x);
    EXPECT_FLOAT_EQ(p.y, heights[static_cast<std::size_t>(i)]);
    EXPECT_FLOAT_EQ(p.z, expected[i].y);
  }
}

}  // namespace
