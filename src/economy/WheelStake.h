#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// On the wheel's win panel: what a bust would now lose, and collecting would bank.
class WheelStake : public sb::Component {
 public:
  sb::Ref<sb::Text> label;

 protected:
  void onLateUpdate() override;
};
