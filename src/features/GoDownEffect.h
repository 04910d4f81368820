#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A marker that drops 14 units in world coordinates the first time anything drives into it, and
// never moves again.
class GoDownEffect : public sb::Component {
 public:
  sb::Vec3 temp1{0.0f};
  bool triggered = false;

 protected:
  void onReuse() override { triggered = false; }
  void onTriggerEnter(sb::GameObject& other) override;
};
