/*
 * Scales the whole velocity, vertical part included: 10 becomes 8.5, and a second body leaving
 * makes it about 7.2.
 */
#include "features/SlowDown.h"

#include "vehicle/SimpleCarController.h"

namespace {
constexpr float kFactor = 0.85f;
}  // namespace

void SlowDown::onTriggerExit(sb::GameObject& /*other*/) {
  const auto& car = SimpleCarController::instance;
  if (car && car->rb) car->rb->setVelocity(car->rb->velocity() * kFactor);
}
