/*
 * One entry raises the local position; the triggered flag blocks further jumps until reuse.
 */
#include "features/GoUpEffect.h"

namespace {
constexpr float kShift = 14.0f;
}  // namespace

void GoUpEffect::onTriggerEnter(sb::GameObject& /*other*/) {
  if (triggered) return;
  temp1 = transform().localPosition();
  temp1.y += kShift;
  transform().setLocalPosition(temp1);
  triggered = true;
}
