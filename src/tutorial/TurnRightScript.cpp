/*
 * Shows the right-turn panel, then freezes the run and opens the right arrow and gas to touches.
 */
#include "tutorial/TurnRightScript.h"

#include "run/UIScript.h"
#include "tutorial/TutorialPedals.h"

void TurnRightScript::onTriggerEnter(sb::GameObject& /*other*/) {
  if (UIScript::instance) UIScript::instance->TutorialPannelMethodTurnRight();
  auto& pedals = TutorialPedals::instance;
  if (!pedals) return;
  pedals->ButtonRelased();
  pedals->ActivRight();
  pedals->ActiveGas();
  // From now on TutorialPedals::onLateUpdate checks for both inputs.
  pedals->turning_right = true;
}
