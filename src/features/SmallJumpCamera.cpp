/*
 * The camera is looked up once at start; each entry plays the jump's look and schedules two calls
 * by name, both of which must be listed in operations.
 */
#include "features/SmallJumpCamera.h"

#include "features/CameraLook.h"
#include "vehicle/WheelColliderController.h"

namespace {
constexpr float kRewindAfter = 3.0f;
// Must stay above kRewindAfter for the wheels to be put back after the camera starts its return.
constexpr float kWheelsAfter = 3.1f;
}  // namespace

const sb::Operations& SmallJumpCamera::operations() const {
  static const sb::Operations ops = sb::Operations::of<SmallJumpCamera>({
      {"Rewind", &SmallJumpCamera::Rewind},
      {"WheelsGoNormal", &SmallJumpCamera::WheelsGoNormal},
  });
  return ops;
}

void SmallJumpCamera::onStart() { camera1 = cameralook::mainCamera(world()); }

void SmallJumpCamera::onTriggerEnter(sb::GameObject& /*other*/) {
  cameralook::play(camera1, "Transaction");
  invoke("Rewind", kRewindAfter);
  invoke("WheelsGoNormal", kWheelsAfter);
}

void SmallJumpCamera::Rewind() { cameralook::play(camera1, "TransactionGoNormal"); }

void SmallJumpCamera::WheelsGoNormal() {
  // Looked up when the delayed call runs, since the wheels may be gone by then.
  if (WheelColliderController::instance) WheelColliderController::instance->WheelsGoNormal();
}
