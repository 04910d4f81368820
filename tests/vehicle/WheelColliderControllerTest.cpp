#include <gtest/gtest.h>

#include "economy/PersistentKeys.h"
#include "platform/render/Light.h"
#include "vehicle/CarRig.h"
#include "vehicle/MountTable.h"
#include "vehicle/WheelColliderController.h"

namespace {

using sbtest::CarRig;

// The wheel component wired to the rig's car as the car spawner wires it.
struct Rig {
  explicit Rig(float roadHeight = 0.0f, std::int32_t selectedCar = 0) : car(0, roadHeight) {
    car.t.store().setInt(keys::SelectedCar, selectedCar);
    auto& object = car.t.world.createObject("WheelColliderController");
    wheels = &object.addComponent<WheelColliderController>();
    wheels->backRight = car.wheel(0);
    wheels->backLeft = car.wheel(1);
    wheels->frontRight = car.wheel(2);
    wheels->frontLeft = car.wheel(3);
    wheels->frontDriverW = car.wheel(3);
    wheels->back_light1 = car.car->child(4).child(0);
    wheels->back_light2 = car.car->child(4).child(1);
    car.t.stepSeconds(1.0);
  }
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
  CarRig car;
  WheelColliderController* wheels = nullptr;
};

TEST(WheelColliderController, ASecondBrakePressDoesNotExtendTheDrift) {
  Rig r;
  const sb::WheelFrictionCurve designed = r.car.wheel(0).sidewaysFriction;
  r.wheels->HandBrake();
  EXPECT_TRUE(r.wheels->isDrifting);
  EXPECT_TRUE(r.driftGripOnAllFour());
  // The grip swap keeps the designer's other three values.
  EXPECT_EQ(r.car.wheel(2).sidewaysFriction.asymptoteSlip, designed.asymptoteSlip);
  EXPECT_EQ(r.car.wheel(2).sidewaysFriction.extremumValue, designed.extremumValue);
  r.car.t.stepSeconds(0.5);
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
  r.car.t.stepSeconds(0.45);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.car.t.stepSeconds(0.1);  // 1.05 s: ended by the first drift's call
  EXPECT_FALSE(r.wheels->isDrifting);
}

TEST(WheelColliderController, LongDriftsHoldUntilCancelledAndLongTurnsEndTwoSecondsOn) {
  Rig r;
  r.wheels->HandBrake();
  r.wheels->CancelAllInvokes();
  r.car.t.stepSeconds(3.0);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.wheels->LongDrift();
  r.wheels->CancelTheInvoke();
  r.car.t.stepSeconds(1.95);
  EXPECT_TRUE(r.wheels->isDrifting);
  r.car.t.stepSeconds(0.1);
  EXPECT_FALSE(r.wheels->isDrifting);
}

TEST(WheelColliderController, GoNormalnvokeWaitsWhileTheGasIsHeld) {
  Rig r;
  r.wheels->LongDrift();
  r.wheels->invokeRepeating("GoNormalnvoke", 0.1f, 0.1f);
  r.car.gas(true);
  r.car.t.stepSeconds(0.5);
  EXPECT_TRUE(r.wheels->isDrifting);
  EXPECT_TRUE(r.wheels->isInvoking("GoNormalnvoke"));
  r.car.gas(false);
  r.car.t.stepSeconds(0.15);
  EXPECT_FALSE(r.wheels->isDrifting);
  EXPECT_FALSE(r.wheels->isInvoking("GoNormalnvoke"));
}

struct LightCase {
  float designed;
  float afterPress;
  float afterRelease;
};

class BrakeLightsByDay : public testing::TestWithParam<LightCase> {};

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

TEST(WheelColliderController, BrakesGoOnTheBackWheelsAndComeOffAllFour) {
  Rig r;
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
  r.car.t.stepSeconds(0.12);
  EXPECT_EQ(r.car.controller->num_of_brakes, GetParam().chain ? 1 : 0);
  if (GetParam().chain) {
    EXPECT_LT(r.car.squaredSpeed(), before * 0.95f * 0.95f);
  }
  r.car.controller->brake = false;
  r.wheels->BrakesGoNormal();
  r.car.t.stepSeconds(1.0);
  EXPECT_EQ(r.car.controller->num_of_brakes, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, BrakeGate,
                         testing::Values(GateCase{0.0f, false}, GateCase{0.2f, true}));

TEST(WheelColliderController, MountValuesLoadOnlyForCarsOfTheGallery) {
  Rig r(0.0f, 21);
  EXPECT_EQ(r.wheels->selectedCar, 21);
  EXPECT_FLOAT_EQ(r.wheels->BRwheelColliderX, 0.0f);  // left as they were
  EXPECT_FLOAT_EQ(r.wheels->height, 0.0f);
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
  EXPECT_FLOAT_EQ(r.wheels->BLwheelColliderZ, -0.9049948f);
}

TEST(WheelColliderController, WheelsGoNormalResetsOffsetsAndKeepsHeights) {
  Rig r;
  std::array<float, 4> heights{};
  for (int i = 0; i < 4; ++i) {
    sb::Transform& t = r.car.wheel(i).transform();
    heights[static_cast<std::size_t>(i)] = t.localPosition().y + 0.01f * static_cast<float>(i + 1);
    t.setLocalPosition({0.9f, heights[static_cast<std::size_t>(i)], 0.1f});
  }
  r.wheels->WheelsGoNormal();
  const WheelMounts& m = kWheelMounts[0];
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
