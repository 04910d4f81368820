/*
 * Picks one colour for both lamps, braking before night before unlit; a car without a controller
 * never shows braking.
 */
#include "vehicle/LampGlow.h"

#include "vehicle/SimpleCarController.h"
#include "vehicle/VehicleLinks.h"

void LampGlow::onLateUpdate() {
  const auto* car = gameObject().getComponent<SimpleCarController>();
  const bool braking = car && car->brake;
  const sb::Vec4 color = braking ? kBraking : vehiclelinks::nightMode(world()) ? kNight : kUnlit;
  if (left) left->color = color;
  if (right) right->color = color;
}
