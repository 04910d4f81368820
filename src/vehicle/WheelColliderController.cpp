/*
 * Swaps the four wheels between a normal and a slippery sideways friction, and sets brake torque,
 * brake lamps and wheel mounts. Friction and isDrifting are written together in applyGrip, so the
 * flag tells which grip was applied last. HandBrake ends its drift by a delayed GoNormal;
 * LongDrift schedules no end, so a GoNormal still pending has to be cancelled for that drift to
 * hold. The wheel references may be empty and are tested before use.
 */
#include "vehicle/WheelColliderController.h"

#include "economy/PersistentKeys.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "vehicle/BrakeLights.h"
#include "vehicle/MountTable.h"
#include "vehicle/SimpleCarController.h"
#include "vehicle/VehicleLinks.h"

sb::Ref<WheelColliderController> WheelColliderController::instance;

namespace {

constexpr float kDriftExtremumSlip = 1.0f;
constexpr float kDriftStiffness = 0.6f;
constexpr float kNormalExtremumSlip = 0.2f;
constexpr float kNormalStiffness = 1.0f;
constexpr float kBrakeTorque = 100000.0f;

}  // namespace

const sb::Operations& WheelColliderController::operations() const {
  using C = WheelColliderController;
  // The strings given to invoke and cancelInvoke below are these names, so a renamed entry must
  // change there too.
  static const sb::Operations ops = sb::Operations::of<C>({
      {"GoNormal", &C::GoNormal},
      {"GoNormalnvoke", &C::GoNormalnvoke},
      {"brakingEffect", &C::brakingEffect},
  });
  return ops;
}

void WheelColliderController::onCreate() {
  // The first controller keeps the slot; a later one leaves it alone.
  if (!instance) instance = this;
}

void WheelColliderController::onStart() {
  takeBrakeLights();
  setWheelValues();
}

void WheelColliderController::takeBrakeLights() {
  // An unset lamp object leaves its light as it was.
  if (back_light1) light1 = back_light1->getComponent<sb::Light>();
  if (back_light2) light2 = back_light2->getComponent<sb::Light>();
}

// The spawner may run before or after this component first does: the lights are taken at once.
void WheelColliderController::useBrakeLights(sb::GameObject& left, sb::GameObject& right) {
  back_light1 = left;
  back_light2 = right;
  takeBrakeLights();
}

void WheelColliderController::applyGrip(float extremumSlip, float stiffness, bool drifting) {
  // The back right wheel's curve is the base for all four, so its other fields spread to them too.
  // Without that wheel the last curve is reused.
  if (backRight) frictionCurve = backRight->sidewaysFriction;
  frictionCurve.stiffness = stiffness;
  frictionCurve.extremumSlip = extremumSlip;
  for (const auto* wheel : {&backRight, &backLeft, &frontRight, &frontLeft})
    if (*wheel) (*wheel)->sidewaysFriction = frictionCurve;
  isDrifting = drifting;
}

void WheelColliderController::HandBrake() {
  // A drift in progress is neither restarted nor lengthened.
  if (isDrifting) return;
  applyGrip(kDriftExtremumSlip, kDriftStiffness, true);
  const auto& car = SimpleCarController::instance;
  // Without a car the drift lasts one second.
  invoke("GoNormal", car ? car->max_drift_time : 1.0f);
}

void WheelColliderController::GoNormal() {
  applyGrip(kNormalExtremumSlip, kNormalStiffness, false);
}

void WheelColliderController::GoNormalnvoke() {
  const auto& car = SimpleCarController::instance;
  // While Acclerate is set the grip and the pending call both stay. Once it is clear, or there is
  // no car, the grip returns and the call is dropped.
  if (car && car->Acclerate) return;
  applyGrip(kNormalExtremumSlip, kNormalStiffness, false);
  cancelInvoke("GoNormalnvoke");
}

// Has no isDrifting guard and starts no timer, unlike HandBrake.
void WheelColliderController::LongDrift() { applyGrip(kDriftExtremumSlip, kDriftStiffness, true); }

// Drops the pending GoNormal alone; a scheduled brakingEffect still runs.
void WheelColliderController::CancelAllInvokes() { cancelInvoke("GoNormal"); }

void WheelColliderController::CancelTheInvoke() {
  // The old call goes first, or its earlier time would cut the new two seconds short.
  cancelInvoke("GoNormal");
  invoke("GoNormal", 2.0f);
}

void WheelColliderController::BrakePower() {
  if (frontDriverW && static_cast<double>(frontDriverW->transform().position().y) > 0.49)
    invoke("brakingEffect", 0.1f);
  brakelights::onPress(vehiclelinks::nightMode(world()), light1.get(), light2.get());
  // Braking acts on the back pair, while the release clears all four wheels.
  if (backRight) backRight->brakeTorque = kBrakeTorque;
  if (backLeft) backLeft->brakeTorque = kBrakeTorque;
}

void WheelColliderController::BrakesGoNormal() {
  brakelights::onRelease(light1.get(), light2.get());
  for (const auto* wheel : {&backRight, &backLeft, &frontLeft, &frontRight})
    if (*wheel) (*wheel)->brakeTorque = 0.0f;
}

void WheelColliderController::setWheelValues() {
  selectedCar = store().getInt(keys::SelectedCar);
  // An index outside the table keeps the previous mounts and height.
  if (selectedCar < 0 || selectedCar >= static_cast<std::int32_t>(kWheelMounts.size())) return;
  const WheelMounts& m = kWheelMounts[static_cast<std::size_t>(selectedCar)];
  BRwheelColliderX = m.rightX;
  FRwheelColliderX = m.rightX;
  BLwheelColliderX = m.leftX;
  FLwheelColliderX = m.leftX;
  BRwheelColliderZ = m.backRightZ;
  BLwheelColliderZ = m.backLeftZ;
  FLwheelColliderZ = m.frontLeftZ;
  FRwheelColliderZ = m.frontRightZ;
  height = -0.35f;
}

void WheelColliderController::WheelsGoNormal() {
  setWheelValues();
  const std::pair<const sb::Ref<sb::WheelCollider>*, sb::Vec2> mounts[] = {
      {&backRight, {BRwheelColliderX, BRwheelColliderZ}},
      {&backLeft, {BLwheelColliderX, BLwheelColliderZ}},
      {&frontLeft, {FLwheelColliderX, FLwheelColliderZ}},
      {&frontRight, {FRwheelColliderX, FRwheelColliderZ}},
  };
  for (const auto& [wheel, xz] : mounts) {
    if (!*wheel) continue;
    sb::Transform& t = (*wheel)->transform();
    // The pair's second number is z; the wheel keeps its own local y.
    t.setLocalPosition({xz.x, t.localPosition().y, xz.y});
  }
}

void WheelColliderController::brakingEffect() {
  if (SimpleCarController::instance) SimpleCarController::instance->brakingEffect();
}
