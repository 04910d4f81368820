/*
 * Multiplying on the right turns the object about its own y axis; a 0.02 s frame adds 1 degree.
 */
#include "features/CameraRotator.h"

namespace {
constexpr float kDegreesPerSecond = 50.0f;
}  // namespace

void CameraRotator::onLateUpdate() {
  const float angle = glm::radians(kDegreesPerSecond * time().deltaTime);
  transform().setLocalRotation(transform().localRotation() *
                               glm::angleAxis(angle, sb::Vec3(0.0f, 1.0f, 0.0f)));
}
