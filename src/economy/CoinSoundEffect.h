#pragma once

#include "platform/core/Component.h"

// The coin sound's pitch climbs while coins come quickly; three seconds without one bring it
// back to normal. Each pickup winds this timer up again.
class CoinSoundEffect : public sb::Component {
 public:
  static sb::Ref<CoinSoundEffect> instance;

  float timeleft = 3.0f;
  bool countdown = false;

 protected:
  void onCreate() override;
  void onLateUpdate() override;
};
