/*
 * Scales the turn by frame time: a frame of 0.02 seconds turns the coin 7.2 degrees.
 */
#include "economy/CoinRotator.h"

namespace {
constexpr float kDegreesPerSecond = 360.0f;
}

void CoinRotator::onUpdate() {
  sb::Transform& t = transform();
  const float angle = glm::radians(kDegreesPerSecond * time().deltaTime);
  t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, sb::Vec3(1.0f, 0.0f, 0.0f)));
}
