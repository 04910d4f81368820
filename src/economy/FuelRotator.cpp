/*
 * Spins its object about its local z axis, scaling each step by frame time.
 */
#include "economy/FuelRotator.h"

namespace {
constexpr float kDegreesPerSecond = 180.0f;
}

void FuelRotator::onUpdate() {
  sb::Transform& t = transform();
  const float angle = glm::radians(kDegreesPerSecond * time().deltaTime);
  t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, sb::Vec3(0.0f, 0.0f, 1.0f)));
}
