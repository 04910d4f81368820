/*
 * Entry clears the turn on the pedals, then on the UI, and ends in ButtonRelased, which stops time
 * unless final is set.
 */
#include "tutorial/NoTurnn.h"

#include "run/UIScript.h"
#include "tutorial/TutorialPedals.h"

void NoTurnn::onTriggerEnter(sb::GameObject& /*other*/) {
  NoTurn();
}

void NoTurnn::NoTurn() {
  if (TutorialPedals::instance) TutorialPedals::instance->NoTurn();
  if (UIScript::instance) UIScript::instance->NoTurn();
  if (TutorialPedals::instance) TutorialPedals::instance->ButtonRelased();
}
