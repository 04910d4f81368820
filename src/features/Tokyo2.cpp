/*
 * Finds the camera at start; each entry plays the second look and lowers the fall height.
 */
#include "features/Tokyo2.h"

#include "features/CameraLook.h"
#include "run/BallController.h"

namespace {
constexpr float kLowering = 0.37f;
}  // namespace

void Tokyo2::onStart() { camera1 = cameralook::mainCamera(world()); }

void Tokyo2::onTriggerEnter(sb::GameObject& /*other*/) {
  cameralook::play(camera1, "Tokyo2");
  // Subtracted from the current value, so two entries lower it by 0.74.
  if (BallController::instance) BallController::instance->min_height -= kLowering;
}
