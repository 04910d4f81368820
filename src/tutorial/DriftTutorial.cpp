#include "tutorial/DriftTutorial.h"

#include "run/UIScript.h"
#include "tutorial/TutorialPedals.h"

void DriftTutorial::onTriggerEnter(sb::GameObject& /*other*/) {
  if (UIScript::instance) UIScript::instance->TutorialPannelMethodDrift();
  auto& pedals = TutorialPedals::instance;
  if (!pedals) return;
  pedals->ButtonRelased();
  pedals->ActiveBrake();
  pedals->turning_left = false;
  pedals->turning_right = false;
}
