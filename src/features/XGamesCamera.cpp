/*
 * One entry sets off a timed sequence: the section's look at once, the rewind at 7 s and the
 * wheels at 7.1 s. The delayed calls go by name through operations, so renaming a method means
 * changing its entry and its invoke together.
 */
#include "features/XGamesCamera.h"

#include "features/CameraLook.h"
#include "vehicle/WheelColliderController.h"

namespace {
constexpr float kRewindAfter = 7.0f;
constexpr float kWheelsAfter = 7.1f;
}  // namespace

const sb::Operations& XGamesCamera::operations() const {
  static const sb::Operations ops = sb::Operations::of<XGamesCamera>({
      {"Rewind", &XGamesCamera::Rewind},
      {"WheelsGoNormal", &XGamesCamera::WheelsGoNormal},
  });
  return ops;
}

void XGamesCamera::onStart() { camera1 = cameralook::mainCamera(world()); }

void XGamesCamera::onTriggerEnter(sb::GameObject& /*other*/) {
  cameralook::play(camera1, "XGames");
  invoke("Rewind", kRewindAfter);
  invoke("WheelsGoNormal", kWheelsAfter);
}

void XGamesCamera::Rewind() { cameralook::play(camera1, "XGamesRewind"); }

void XGamesCamera::WheelsGoNormal() {
  if (WheelColliderController::instance) WheelColliderController::instance->WheelsGoNormal();
}
