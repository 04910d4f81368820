// The brake as the built scenes wire it: the car spawner hands the wheel component the shown car's
// front driver wheel and brake lamps, whichever car is shown and however it came to be shown, and
// the brake pedal then slows the car by 0.95 a step, dips its nose and, at night, lights the lamps.

#include <gtest/gtest.h>

#include <string>

#include "content/GalleryNames.h"
#include "content/HudNames.h"
#include "economy/GalleryController.h"
#include "economy/PersistentKeys.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "harness/TestWorld.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "vehicle/CarSelect.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/WheelColliderController.h"

namespace {

sb::GameObject& shownCar() {
  const CarSelect& spawner = *CarSelect::instance;
  return *spawner.CarArray[static_cast<std::size_t>(spawner.selected_car)];
}

// The wheel component's brake references all belong to the car on screen.
void expectBrakeWiredTo(sb::GameObject& car, const std::string& how) {
  const WheelColliderController& w = *WheelColliderController::instance;
  ASSERT_TRUE(car.activeInHierarchy()) << how;
  EXPECT_EQ(w.frontDriverW.get(), car.child(1).child(3).getComponent<sb::WheelCollider>()) << how;
  EXPECT_EQ(w.back_light1.get(), &car.child(4).child(0)) << how;
  EXPECT_EQ(w.back_light2.get(), &car.child(4).child(1)) << how;
  EXPECT_EQ(w.light1.get(), car.child(4).child(0).getComponent<sb::Light>()) << how;
  EXPECT_EQ(w.light2.get(), car.child(4).child(1).getComponent<sb::Light>()) << how;
}

void tapOn(sbtest::TestWorld& t, const char* name) {
  const sb::Vec2 at = t.centerOf(*t.world.find(name));
  t.world.input().queuePointerDown(0, at);
  t.stepFrames(1);
  t.world.input().queuePointerUp(0, at);
  t.stepFrames(1);
}

TEST(BrakeWiring, FollowsTheShownCarAtLoadAfterAGalleryChangeAndAfterTheTutorialSwitch) {
  for (int stored : {0, 7}) {
    sbtest::TestWorld t;
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.store().setInt(keys::SelectedCar, stored);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    ASSERT_EQ(CarSelect::instance->selected_car, stored);
    expectBrakeWiredTo(shownCar(), "stored car " + std::to_string(stored));
  }
  {
    // Bought and selected in the gallery, then back to the run.
    namespace names = content::gallery;
    sbtest::TestWorld t;
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.store().setInt(keys::Paracik, 100000);
    t.loadScene(content::kGalleryScene);
    t.stepFrames(1);
    while (GalleryController::instance->SelectedCar < 2) tapOn(t, names::kRightArrow);
    tapOn(t, names::kBuyButton);
    tapOn(t, names::kSelectButton);
    ASSERT_EQ(t.store().getInt(keys::SelectedCar), 2);
    tapOn(t, names::kBackButton);
    t.stepFrames(2);
    ASSERT_TRUE(CarSelect::instance);
    ASSERT_EQ(CarSelect::instance->selected_car, 2);
    expectBrakeWiredTo(shownCar(), "after the gallery");
  }
  {
    // A tutorial run drives car 0 whatever car is stored.
    sbtest::TestWorld t;
    t.store().setInt(keys::SelectedCar, 5);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    ASSERT_EQ(CarSelect::instance->selected_car, 0);
    expectBrakeWiredTo(shownCar(), "after the tutorial switch");
  }
}

// The nitro pads and mines shown on the road, taken off so that only the brake changes the speed.
void clearPickups(sbtest::TestWorld& t) {
  t.world.forEachComponent([](sb::Component& c) {
    if (dynamic_cast<NITRO*>(&c) || dynamic_cast<Mine*>(&c)) c.gameObject().setActive(false);
  });
}

// Car 0 on the opening straight at squared speed 89, then half a second of brake: the braking
// chain takes 0.95 off the speed at each of its steps and dips the nose, on top of what the rear
// brakes do.
TEST(BrakeInRun, HalfASecondOfBrakeFromSpeedSlowsTheCarAndDipsItsNose) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);
  auto pedal = [&](const char* name) -> sb::GameObject& { return *t.world.find(name); };
  t.stepSeconds(0.5);
  clearPickups(t);
  t.tap();
  t.stepSeconds(0.1);
  t.press(pedal(content::hud::kGasPedal), 1);
  const SimpleCarController& car = *shownCar().getComponent<SimpleCarController>();
  for (int i = 0; i < 600 && car.getCarSpeed() < 89; ++i) t.stepFrames(1);
  clearPickups(t);
  t.release(pedal(content::hud::kGasPedal), 1);
  t.press(pedal(content::hud::kBrakePedal), 2);
  t.stepFrames(1);
  const float start = static_cast<float>(car.getCarSpeed());
  ASSERT_GE(start, 85.0f);

  const sb::Transform& front = car.frontDriverW->transform();
  const float rest = front.localPosition().y;
  float highest = rest;
  for (int i = 0; i < 30; ++i) {
    const int before = car.getCarSpeed();
    t.stepFrames(1);
    ASSERT_LE(car.getCarSpeed(), before) << "nothing on the road may speed the car up here";
    highest = std::max(highest, front.localPosition().y);
  }
  // 89 comes down to about 27 (the rear brakes alone leave about 48).
  EXPECT_LT(static_cast<float>(car.getCarSpeed()), 0.4f * start) << "the 0.95 steps slow the car";
  EXPECT_GT(highest - rest, 0.02f) << "the front mounts rise: the nose dives";
  t.release(pedal(content::hud::kBrakePedal), 2);
  t.stepSeconds(1.0);
  EXPECT_NEAR(front.localPosition().y, rest, 0.002f) << "and come back down";
}

// At night each brake press brightens both lamps of the car on screen by 2 and the release dims
// them again.
TEST(BrakeInRun, AtNightTheShownCarsBrakeLampsBrightenWhileBraking) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.store().setInt(keys::isNight, 1);
  t.store().setInt(keys::SelectedCar, 3);
  t.loadScene(content::kRunScene);
  t.stepSeconds(0.5);
  t.tap();
  t.stepSeconds(0.1);
  sb::GameObject& car = shownCar();
  const sb::Light& left = *car.child(4).child(0).getComponent<sb::Light>();
  const sb::Light& right = *car.child(4).child(1).getComponent<sb::Light>();
  const float designed = left.intensity;
  sb::GameObject& brake = *t.world.find(content::hud::kBrakePedal);
  t.press(brake, 2);
  t.stepFrames(2);
  EXPECT_FLOAT_EQ(left.intensity, designed + 2.0f);
  EXPECT_FLOAT_EQ(right.intensity, designed + 2.0f);
  t.release(brake, 2);
  t.stepFrames(2);
  EXPECT_FLOAT_EQ(left.intensity, designed + 2.0f) << "3 is not brighter than 3";
  t.press(brake, 2);
  t.stepFrames(2);
  t.release(brake, 2);
  t.stepFrames(2);
  EXPECT_FLOAT_EQ(left.intensity, designed + 2.0f) << "5 dims back to 3";
}

}  // namespace
