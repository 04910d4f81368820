#pragma once

#include "platform/core/Component.h"

// A coin's plus effect drifts up from where the coin stood and is gone a moment later.
class PlusRise : public sb::Component {
 public:
  float riseSpeed = 1.8f;  // metres a second
  float lifetime = 0.8f;   // seconds

 protected:
  void onStart() override;
  void onUpdate() override;
};
