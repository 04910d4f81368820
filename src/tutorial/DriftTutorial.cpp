#include "tutorial/DriftTutorial.h"

#include "run/UIScript.h"
#include "tutorial/TutorialPedals.h"

void DriftTutorial::onTriggerEnter(sb::GameObject& /*other*/) {
  if (UIScript::instance) UIScript::instance->TutorialPannelMethodDrift();
  auto& pedals = TutorialPedals::instance;
  if (!pedals) return;
  pedals->ButtonRelased();
  pedals->ActiveBrake();
  // Met in a bend, the drift is made with that bend's gas and arrow still held: they stay lit and
  // answering, or the lesson could neither score nor screech.
  if (pedals->turning_right || pedals->turning_left) {
    pedals->GasButton();
    pedals->ActiveGas();
    if (pedals->turning_right) {
      pedals->RightButton();
      pedals->ActivRight();
    } else {
      pedals->LeftButton();
      pedals->ActiveLeft();
    }
  }
  pedals->turning_left = false;
  pedals->turning_right = false;
}
