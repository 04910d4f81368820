/*
 * Loads the run scene with chosen stored keys, then checks which car the spawner shows, that the
 * camera, ball controller and wheel component point at it, and that pedal presses reach it. Tests
 * that need a particular stored car write its keys before calling load, because the start-up reads
 * them as the scene loads. References are compared by address with the entries of the spawner's
 * car array, so one left on a hidden car fails. The pedal tests go on in the loaded scene, letting
 * time pass between a press and its check.
 */
#include "vehicle/CarSelect.h"

#include <gtest/gtest.h>

#include "content/HudNames.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/physics/WheelCollider.h"
#include "run/BallController.h"
#include "run/CameraFollow.h"
#include "run/ScoreManager.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/WheelColliderController.h"

namespace {

struct CarSpawner : ::testing::Test {
  sbtest::TestWorld t;
  CarSelect& cars() { return *CarSelect::instance; }
  sb::GameObject& car(int index) { return *cars().CarArray[index]; }
  // Counts each car's own active flag, so a second car left switched on is caught even when the
  // expected one is showing.
  int shownCount() {
    int n = 0;
    for (const auto& c : cars().CarArray) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  // A tutorial value of 2 gives the normal run with the stored car, and 1 gives the tutorial,
  // which drives car 0. The frame after loading lets the start-up finish before anything is
  // checked.
  void load(int tutorial = 2) {
    t.store().setInt(keys::Tutorial, tutorial);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    ASSERT_TRUE(CarSelect::instance);
  }
  // Everything the start-up points at the shown car, and only there.
  void expectPointedAt(int index) {
    sb::GameObject& shown = car(index);
    EXPECT_EQ(CameraFollow::instance->ball.get(), &shown);
    EXPECT_EQ(BallController::instance.get(), shown.getComponent<BallController>());
    const WheelColliderController& w = *WheelColliderController::instance;
    // Child 1 holds the physics wheels in the order back right, back left, front right, front
    // left, so these indices must change together with the layout of the cars.
    sb::GameObject& group = shown.child(1);
    EXPECT_EQ(w.backRight.get(), group.child(0).getComponent<sb::WheelCollider>());
    EXPECT_EQ(w.backLeft.get(), group.child(1).getComponent<sb::WheelCollider>());
    EXPECT_EQ(w.frontRight.get(), group.child(2).getComponent<sb::WheelCollider>());
    EXPECT_EQ(w.frontLeft.get(), group.child(3).getComponent<sb::WheelCollider>());
  }
  SimpleCarController& controller() {
    return *car(cars().selected_car).getComponent<SimpleCarController>();
  }
  sb::GameObject& pedal(const char* name) { return *t.world.find(name); }
};

TEST_F(CarSpawner, AFirstLaunchStoresBothKeysAndDrivesCarZero) {
  load();
  EXPECT_TRUE(t.store().hasKey(keys::SelectedCar));
  EXPECT_TRUE(t.store().hasKey(keys::PreviousCar));
  EXPECT_EQ(t.store().getInt(keys::SelectedCar), 0);
  EXPECT_EQ(t.store().getInt(keys::PreviousCar), 0);
  EXPECT_TRUE(car(0).activeSelf());
  EXPECT_EQ(shownCount(), 1);
  expectPointedAt(0);
  // Kept out of expectPointedAt because the tutorial switch moves everything checked there but
  // leaves the score manager on the stored car.
  EXPECT_EQ(ScoreManager::instance->ball.get(), &car(0));
}

struct StoredCars {
  int selected, previous, shown;
};

class StoredSelection : public CarSpawner, public ::testing::WithParamInterface<StoredCars> {};

// Cars a hand-edited save names outside the gallery drive the nearest car.
TEST_P(StoredSelection, ShowsTheSelectedCarAndPointsTheRunAtIt) {
  const StoredCars c = GetParam();
  t.store().setInt(keys::SelectedCar, c.selected);
  t.store().setInt(keys::PreviousCar, c.previous);
  load();
  EXPECT_EQ(cars().selected_car, c.shown);
  EXPECT_TRUE(car(c.shown).activeSelf());
  EXPECT_EQ(shownCount(), 1);
  expectPointedAt(c.shown);
  EXPECT_EQ(t.store().getInt(keys::SelectedCar), c.selected) << "the stored key is left as it was";
}

// The gallery runs from 0 to 20, so a stored 21 shows car 20 and -1 shows car 0. The previous car
// has no say: 5 with a previous 2 shows car 5, and a previous 30 changes nothing.
INSTANTIATE_TEST_SUITE_P(Saves, StoredSelection,
                         ::testing::Values(StoredCars{3, 3, 3}, StoredCars{5, 2, 5},
                                           StoredCars{20, 0, 20}, StoredCars{21, 4, 20},
                                           StoredCars{-1, 30, 0}));

TEST_F(CarSpawner, PedalsDriveTheShownCarThroughRealPresses) {
  t.store().setInt(keys::SelectedCar, 6);
  load();
  t.tap();
  t.stepFrames(1);
  // Each pedal gets its own pointer number, so the gas stays held by pointer 1 while pointers 2
  // and 3 steer.
  t.press(pedal(content::hud::kGasPedal), 1);
  t.press(pedal(content::hud::kLeftPedal), 2);
  t.stepFrames(1);
  EXPECT_TRUE(controller().Acclerate);
  EXPECT_EQ(controller().m_horizontalInput, -1.0f);

  // The left pedal is still down here, so the newer press wins and the input goes from -1 straight
  // to 1.
  t.press(pedal(content::hud::kRightPedal), 3);
  t.stepFrames(1);
  EXPECT_EQ(controller().m_horizontalInput, 1.0f);
  t.release(pedal(content::hud::kLeftPedal), 2);
  t.stepFrames(1);
  EXPECT_EQ(controller().m_horizontalInput, 0.0f) << "a release zeroes the input whatever is held";
  EXPECT_TRUE(controller().Acclerate) << "the gas is still held";

  t.stepSeconds(1.0);
  EXPECT_GT(controller().getCarSpeed(), 0);
  t.release(pedal(content::hud::kGasPedal), 1);
  t.stepFrames(1);
  EXPECT_FALSE(controller().Acclerate);
}

TEST_F(CarSpawner, TheBrakePedalDriftsAndBrakesAndItsReleaseFreesTheWheels) {
  load();
  t.tap();
  t.stepFrames(1);
  const WheelColliderController& w = *WheelColliderController::instance;
  t.press(pedal(content::hud::kBrakePedal), 1);
  t.stepFrames(1);
  EXPECT_TRUE(controller().brake);
  EXPECT_TRUE(w.isDrifting);
  EXPECT_GT(w.backLeft->brakeTorque, 0.0f);
  EXPECT_GT(w.backRight->brakeTorque, 0.0f);

  t.release(pedal(content::hud::kBrakePedal), 1);
  t.stepFrames(1);
  EXPECT_FALSE(controller().brake);
  // The press was checked on the rear pair only, but the release has to leave all four wheels
  // without torque, or the car would go on dragging.
  for (const auto* wheel : {&w.backLeft, &w.backRight, &w.frontLeft, &w.frontRight})
    EXPECT_EQ((*wheel)->brakeTorque, 0.0f);
}

// An unfinished tutorial lays the tutorial track, which drives car 0 whatever is selected.
TEST_F(CarSpawner, TheTutorialSwitchDrivesCarZeroAndLeavesTheScoreManagerAndTheKey) {
  t.store().setInt(keys::SelectedCar, 4);
  t.store().setInt(keys::PreviousCar, 4);
  load(1);
  EXPECT_EQ(cars().selected_car, 0);
  EXPECT_TRUE(car(0).activeSelf());
  EXPECT_FALSE(car(4).activeSelf());
  EXPECT_EQ(shownCount(), 1);
  expectPointedAt(0);
  // The score manager was pointed at stored car 4 during the start-up, and the switch to car 0
  // does not move it, so it keeps a car that is now hidden.
  EXPECT_EQ(ScoreManager::instance->ball.get(), &car(4));
  EXPECT_EQ(t.store().getInt(keys::SelectedCar), 4);
  EXPECT_EQ(SimpleCarController::instance.get(), car(0).getComponent<SimpleCarController>())
      << "the car read through the controller's slot is the one driven";
}

}  // namespace
