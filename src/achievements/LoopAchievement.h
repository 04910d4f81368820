#pragma once

#include "platform/core/Component.h"

// Trigger volume at the loop: awards achievement 7 to whatever drives in.
class LoopAchievement : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
