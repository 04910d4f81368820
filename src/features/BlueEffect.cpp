/*
 * The triggered flag lets one entry shift the marker; reuse arms it again.
 */
#include "features/BlueEffect.h"

namespace {
constexpr float kShift = 0.2f;
}  // namespace

void BlueEffect::onTriggerEnter(sb::GameObject& /*other*/) {
  if (triggered) return;
  temp1 = transform().position();
  temp1.x -= kShift;
  transform().setPosition(temp1);
  triggered = true;
}
