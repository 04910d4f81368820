/*
 * Entry deals with a drift already under way and lengthens the limit for later ones; exit takes
 * that extension back.
 */
#include "features/LongTurn.h"

#include "vehicle/SimpleCarController.h"
#include "vehicle/WheelColliderController.h"

namespace {
constexpr float kExtension = 0.2f;
}  // namespace

void LongTurn::onTriggerEnter(sb::GameObject& /*other*/) {
  const auto& wheels = WheelColliderController::instance;
  if (wheels && wheels->isDrifting) wheels->CancelTheInvoke();
  // Added rather than set, so overlapping turns stack, and each entry needs its matching exit to
  // bring the limit back.
  if (SimpleCarController::instance) SimpleCarController::instance->max_drift_time += kExtension;
}

void LongTurn::onTriggerExit(sb::GameObject& /*other*/) {
  if (SimpleCarController::instance) SimpleCarController::instance->max_drift_time -= kExtension;
}
