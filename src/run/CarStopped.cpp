/*
 * While a run is on, a fast car keeps resetting the watch time; once that runs out, the countdown
 * goes on as delayed calls, each step scheduling the next by name. Those names must match the
 * table in operations(), and FinishInvokess() must cancel each of them. The tutorial, or a world
 * with no GameScript, skips all of it.
 */
#include "run/CarStopped.h"

#include "platform/animation/Animator.h"
#include "run/GameScript.h"
#include "track/Spawner.h"
#include "vehicle/SimpleCarController.h"

namespace {

// Squared speed at or below which the car counts as standing.
constexpr float kSlowSquaredSpeed = 6.0f;
constexpr float kWatchSeconds = 3.0f;

// An unset object or one without an Animator is passed over, so the countdown still goes on.
void play(const sb::Ref<sb::GameObject>& object, const char* state) {
  if (!object) return;
  if (auto* animator = object->getComponent<sb::Animator>()) animator->play(state);
}

}  // namespace

const sb::Operations& CarStopped::operations() const {
  static const sb::Operations ops =
      sb::Operations::of<CarStopped>({{"TwoAnim", &CarStopped::TwoAnim},
                                      {"OneAnim", &CarStopped::OneAnim},
                                      {"FinishTheGame", &CarStopped::FinishTheGame}});
  return ops;
}

void CarStopped::onStart() {
  flag = true;
  timeleft = kWatchSeconds;
}

void CarStopped::onLateUpdate() {
  if (Spawner::instance && Spawner::instance->isTutorial) return;
  const GameScript* run = GameScript::instance.get();
  if (!run) return;
  if (run->gameStart && !run->gameOver) {
    const SimpleCarController* car = SimpleCarController::instance.get();
    if (car && car->current_velocity > kSlowSquaredSpeed) {
      DiasbleRestart();
      timeleft = kWatchSeconds;
      FinishInvokess();
    }
    if (timeleft > 0.0f) {
      timeleft -= time().deltaTime;
      // timeleft stays below 0 from here, so the countdown starts once until a fast car resets it.
      // The offer comes about 6 s after the car slows: 3 of watching, then 1 for each number.
      if (timeleft < 0.0f) {
        play(three, "three");
        invoke("TwoAnim", 1.0f);
      }
    }
  }
  // A run can end in mid-countdown, and the steps still pending must not bring up the offer
  // afterwards.
  if (run->gameOver && flag) {
    FinishInvokess();
    flag = false;
  }
}

void CarStopped::FinishInvokess() {
  cancelInvoke("TwoAnim");
  cancelInvoke("OneAnim");
  cancelInvoke("FinishTheGame");
}

void CarStopped::TwoAnim() {
  play(two, "three");
  invoke("OneAnim", 1.0f);
}

void CarStopped::OneAnim() {
  play(one, "three");
  invoke("FinishTheGame", 1.0f);
}

void CarStopped::FinishTheGame() {
  if (restart) restart->setActive(true);
  cancelInvoke("OneAnim");
  play(restart, "two");
}

void CarStopped::DiasbleRestart() {
  if (restart) restart->setActive(false);
}
