/*
 * Shows the left-turn panel, then freezes the run and opens the left arrow and gas to touches.
 */
#include "tutorial/TurningLeftScript.h"

#include "run/UIScript.h"
#include "tutorial/TutorialPedals.h"

void TurningLeftScript::onTriggerEnter(sb::GameObject& /*other*/) {
  if (UIScript::instance) UIScript::instance->TutorialPannelMethodTurnLeft();
  auto& pedals = TutorialPedals::instance;
  if (!pedals) return;
  pedals->ButtonRelased();
  pedals->ActiveLeft();
  pedals->ActiveGas();
  // Has effect only while turning_right is clear, as onLateUpdate tests that first.
  pedals->turning_left = true;
}
