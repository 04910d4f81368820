/*
 * Each entry calls GoNormal on the wheels, if there are any.
 */
#include "features/LongDriftCancel.h"

#include "vehicle/WheelColliderController.h"

void LongDriftCancel::onTriggerEnter(sb::GameObject& /*other*/) {
  if (WheelColliderController::instance) WheelColliderController::instance->GoNormal();
}
