#pragma once

#include "platform/core/Component.h"

// A slow-down strip: each body that leaves it takes 15 % off the car's velocity, once.
class SlowDown : public sb::Component {
 protected:
  void onTriggerExit(sb::GameObject& other) override;
};
