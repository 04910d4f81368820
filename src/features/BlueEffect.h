#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A marker that twitches 0.2 units along the world's -x the first time anything drives into it,
// and never moves again.
class BlueEffect : public sb::Component {
 public:
  sb::Vec3 temp1{0.0f};
  bool triggered = false;

 protected:
  void onReuse() override { triggered = false; }
  void onTriggerEnter(sb::GameObject& other) override;
};
