#include "vehicle/CarSelect.h"

#include <algorithm>

#include "economy/PersistentKeys.h"
#include "lighting/LightSettings.h"
#include "lighting/SetDay.h"
#include "platform/physics/WheelCollider.h"
#include "run/BallController.h"
#include "run/CameraFollow.h"
#include "run/ScoreManager.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/WheelColliderController.h"

sb::Ref<CarSelect> CarSelect::instance;

void CarSelect::onCreate() {
  if (!instance) instance = this;
}

int CarSelect::clampIndex(int index) { return std::clamp(index, 0, kCarCount - 1); }

void CarSelect::onStart() {
  sb::Store& s = store();
  if (s.hasKey(keys::SelectedCar))
    selected_car = s.getInt(keys::SelectedCar);
  else
    s.setInt(keys::SelectedCar, keys::defaults::SelectedCar);
  keys::seed(s, keys::PreviousCar, keys::defaults::PreviousCar);

  // A stored index outside the gallery (a save edited by hand) drives the nearest car.
  selected_car = clampIndex(selected_car);
  if (auto& previous = CarArray[clampIndex(s.getInt(keys::PreviousCar))])
    previous->setActive(false);
  sb::GameObject* car = CarArray[selected_car].get();
  if (!car) return;
  car->setActive(true);

  if (CameraFollow::instance) CameraFollow::instance->ball = car;
  pointWheelsAt(*car);
  pointLightsAt(*car);
  if (ScoreManager::instance) ScoreManager::instance->ball = car;
  BallController::instance = car->getComponent<BallController>();
}

void CarSelect::pointWheelsAt(sb::GameObject& car) {
  if (!WheelColliderController::instance || car.childCount() < 2) return;
  sb::GameObject& wheels = car.child(1);
  WheelColliderController& w = *WheelColliderController::instance;
  w.backRight = wheels.child(0).getComponent<sb::WheelCollider>();
  w.backLeft = wheels.child(1).getComponent<sb::WheelCollider>();
  w.frontRight = wheels.child(2).getComponent<sb::WheelCollider>();
  w.frontLeft = wheels.child(3).getComponent<sb::WheelCollider>();
  // The brake's references follow the car as well: the nose dive and its 0.95 slowing wait on the
  // front driver wheel's height (the driver sits on the left), and the lamps brighten at night.
  w.frontDriverW = w.frontLeft;
  if (car.childCount() > 4 && car.child(4).childCount() > 1)
    w.useBrakeLights(car.child(4).child(0), car.child(4).child(1));
}

// Before the lighting first runs: a run that starts at night switches this light on at once.
void CarSelect::pointLightsAt(sb::GameObject& car) {
  if (car.childCount() < 4) return;
  sb::GameObject& headlight = car.child(3);
  if (LightSettings::instance) LightSettings::instance->CarLight = headlight;
  if (SetDay::instance) SetDay::instance->CarLight = headlight;
}

void CarSelect::TutorialMode() {
  if (auto& shown = CarArray[selected_car]) shown->setActive(false);
  selected_car = 0;
  sb::GameObject* car = CarArray[0].get();
  if (!car) return;
  car->setActive(true);
  if (CameraFollow::instance) CameraFollow::instance->ball = car;
  pointWheelsAt(*car);
  BallController::instance = car->getComponent<BallController>();
  // The hidden car's controller claimed the slot when it was shown first; the engine sound, the
  // drift scoring and the tutorial read the car through the slot, so it follows the switch.
  SimpleCarController::instance = car->getComponent<SimpleCarController>();
}

SimpleCarController* CarSelect::shownCar() const {
  sb::GameObject* car = CarArray[selected_car].get();
  return car ? car->getComponent<SimpleCarController>() : nullptr;
}

void CarSelect::GasPressed() {
  if (auto* car = shownCar()) {
    car->Accelerate();
    car->Acclerate = true;
  }
}

void CarSelect::GasReleased() {
  if (auto* car = shownCar()) {
    car->RELEASETheGass();
    car->Acclerate = false;
  }
}

void CarSelect::HandBrakePressed() {
  if (auto* car = shownCar()) car->brake = true;
}

void CarSelect::HandBrakeReleased() {
  if (auto* car = shownCar()) car->brake = false;
}

void CarSelect::LeftPressed() {
  if (auto* car = shownCar()) car->m_horizontalInput = -1.0f;
}

void CarSelect::LeftReleased() {
  if (auto* car = shownCar()) car->m_horizontalInput = 0.0f;
}

void CarSelect::RightPressed() {
  if (auto* car = shownCar()) car->m_horizontalInput = 1.0f;
}

void CarSelect::RightReleased() {
  if (auto* car = shownCar()) car->m_horizontalInput = 0.0f;
}
