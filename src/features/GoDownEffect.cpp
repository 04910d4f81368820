/*
 * One entry lowers the world position; the triggered flag blocks further drops until reuse.
 */
#include "features/GoDownEffect.h"

namespace {
constexpr float kShift = 14.0f;
}  // namespace

void GoDownEffect::onTriggerEnter(sb::GameObject& /*other*/) {
  if (triggered) return;
  temp1 = transform().position();
  temp1.y -= kShift;
  transform().setPosition(temp1);
  triggered = true;
}
