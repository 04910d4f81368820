#pragma once

#include "platform/core/Component.h"

// Watches a running car: slow for 3 s, it counts 3, 2, 1 on the number objects and then offers
// a restart; any burst of speed calls the countdown off and takes the offer away.
class CarStopped : public sb::Component {
 public:
  // Each number plays its own state "three"; the offer plays "two" as it appears.
  sb::Ref<sb::GameObject> one;
  sb::Ref<sb::GameObject> two;
  sb::Ref<sb::GameObject> three;
  sb::Ref<sb::GameObject> restart;
  bool flag = true;  // the game-over clean-up is still to run

  void FinishInvokess();
  void TwoAnim();
  void OneAnim();
  void FinishTheGame();
  void DiasbleRestart();

  const sb::Operations& operations() const override;

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  float timeleft = 3.0f;
};
