/*
 * Sets final, which stops ButtonRelased from freezing time, then lets all four pedals take
 * touches.
 */
#include "tutorial/Final.h"

#include "tutorial/TutorialPedals.h"

void Final::onTriggerEnter(sb::GameObject& /*other*/) {
  auto& pedals = TutorialPedals::instance;
  if (!pedals) return;
  pedals->final = true;
  pedals->ActiveBrake();
  pedals->ActiveGas();
  pedals->ActiveLeft();
  pedals->ActivRight();
}
