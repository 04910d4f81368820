#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A marker that jumps 14 units up in its parent's frame the first time anything drives into it,
// and never moves again.
class GoUpEffect : public sb::Component {
 public:
  sb::Vec3 temp1{0.0f};
  bool triggered = false;

 protected:
  void onReuse() override { triggered = false; }
  void onTriggerEnter(sb::GameObject& other) override;
};
