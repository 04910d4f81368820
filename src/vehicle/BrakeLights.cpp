/*
 * Steps a pair of lights up on a press and down on a release, keeping no state: the first light's
 * intensity alone decides whether a release dims.
 */
#include "vehicle/BrakeLights.h"

namespace brakelights {

namespace {
constexpr float kStep = 2.0f;
constexpr float kDimAbove = 3.0f;
}  // namespace

void onPress(bool night, sb::Light* first, sb::Light* second) {
  if (!night) return;
  if (first) first->intensity += kStep;
  if (second) second->intensity += kStep;
}

void onRelease(sb::Light* first, sb::Light* second) {
  if (!first || first->intensity <= kDimAbove) return;
  first->intensity -= kStep;
  if (second) second->intensity -= kStep;
}

}  // namespace brakelights
