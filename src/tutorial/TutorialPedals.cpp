/*
 * Holds the tutorial's pedal state: which pedals take touches, which pressed images show, and
 * whether time runs. Tutorial volumes open pedals and set a turn flag; onLateUpdate then calls
 * ButtonRelased whenever the flagged turn's inputs are not both held. ButtonPressed starts time
 * again, and NoTurn ends the check by clearing the flags.
 */
#include "tutorial/TutorialPedals.h"

#include "audio/SoundEffects.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "run/RunLinks.h"
#include "vehicle/SimpleCarController.h"

sb::Ref<TutorialPedals> TutorialPedals::instance;

namespace {

// Switches touches on the first two children only; a missing pedal or a child without an image is
// skipped.
void setTouches(const sb::Ref<sb::GameObject>& pedal, bool on) {
  if (!pedal) return;
  for (std::size_t i = 0; i < 2 && i < pedal->childCount(); ++i)
    if (auto* image = pedal->child(i).getComponent<sb::Image>()) image->touchTarget = on;
}

void show(const sb::Ref<sb::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void TutorialPedals::onCreate() {
  if (!instance) instance = this;
}

void TutorialPedals::ActiveAllButtons() {
  show(Gas, true);
  show(Brake, true);
  show(Left, true);
  show(Right, true);
}

void TutorialPedals::HideAll() {
  show(Gas, false);
  show(Brake, false);
  show(Left, false);
  show(Right, false);
  ButtonOff();
}

void TutorialPedals::DeActiveAll() {
  DeActiveBrake();
  DeActiveGas();
  DeActiveLeft();
  DeActivRight();
}

void TutorialPedals::ActiveGas() { setTouches(Gas, true); }
void TutorialPedals::ActiveBrake() { setTouches(Brake, true); }
void TutorialPedals::ActiveLeft() { setTouches(Left, true); }
void TutorialPedals::ActivRight() { setTouches(Right, true); }
void TutorialPedals::DeActiveGas() { setTouches(Gas, false); }
void TutorialPedals::DeActiveBrake() { setTouches(Brake, false); }
void TutorialPedals::DeActiveLeft() { setTouches(Left, false); }
void TutorialPedals::DeActivRight() { setTouches(Right, false); }

void TutorialPedals::GasButton() { show(GasP, true); }
void TutorialPedals::BrakeButton() { show(BrakeP, true); }
void TutorialPedals::LeftButton() { show(LeftP, true); }
void TutorialPedals::RightButton() { show(RightP, true); }

void TutorialPedals::ButtonOff() {
  show(GasP, false);
  show(BrakeP, false);
  show(LeftP, false);
  show(RightP, false);
}

void TutorialPedals::ButtonPressed() {
  world().setTimeScale(1.0f);
  // The run moves again; the engine is heard only if the player has the effects on.
  runlinks::setEngineSoundVolume(world(), soundEffectsOn(store()) ? kEngineOnVolume : 0.0f);
}

// The engine is silenced even when final keeps time running.
void TutorialPedals::ButtonRelased() {
  if (!final) world().setTimeScale(0.0f);
  runlinks::setEngineSoundVolume(world(), 0.0f);
}

void TutorialPedals::NoTurn() {
  turning_right = false;
  turning_left = false;
  DeActivRight();
  DeActiveLeft();
  // Centres the steering as well, since an arrow that no longer takes touches might leave its last
  // input standing.
  if (SimpleCarController* c = SimpleCarController::instance.get()) c->m_horizontalInput = 0.0f;
}

// Reads child 0 alone as the sign for the whole pedal, which works because setTouches gives both
// children the same value.
bool TutorialPedals::takesTouches(const sb::GameObject& pedal) {
  if (pedal.childCount() == 0) return false;
  const auto* image = pedal.child(0).getComponent<sb::Image>();
  return image && image->touchTarget;
}

void TutorialPedals::onLateUpdate() {
  float wanted = 0.0f;
  if (turning_right)
    wanted = 1.0f;
  else if (turning_left)
    wanted = -1.0f;
  else
    return;
  // The car spawner's tutorial switch hands the controller's slot to the car being driven.
  SimpleCarController* c = SimpleCarController::instance.get();
  if (!c) return;
  // Gas is judged by torque on the rear driver-side wheel; a missing wheel counts as not held.
  const bool gasHeld = c->rearDriverW && c->rearDriverW->motorTorque != 0.0f;
  // Both are needed: in a right turn, input 1 with zero torque still freezes the run. The steering
  // must equal 1 or -1 exactly, so a partial value counts as released.
  if (c->m_horizontalInput != wanted || !gasHeld) ButtonRelased();
}
