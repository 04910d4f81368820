/*
 * Activates its own object, then calls Stopp if a GameScript exists.
 */
#include "economy/ActiveWheelWindow.h"

#include "run/GameScript.h"

void ActiveWheelWindow::VisibleFotruneWheel() {
  gameObject().setActive(true);
  if (GameScript::instance) GameScript::instance->Stopp();
}
