#pragma once

#include "platform/core/Component.h"

// Trigger volume at the ramp's take-off: awards achievement 4 to whatever drives in.
class JumpAchievement : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
