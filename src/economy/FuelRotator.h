#pragma once

#include "platform/core/Component.h"

// Turns a pickup model about its own z axis at half a coin's speed.
class FuelRotator : public sb::Component {
 protected:
  void onUpdate() override;
};
