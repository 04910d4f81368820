#include "features/LongDrift.h"

#include "vehicle/WheelColliderController.h"

void LongDrift::onTriggerEnter(sb::GameObject& /*other*/) {
  const auto& wheels = WheelColliderController::instance;
  if (!wheels) return;
  // A handbrake drift's pending end would cut the long drift short.
  wheels->CancelAllInvokes();
  wheels->LongDrift();
}
