#pragma once

#include "platform/core/Component.h"

// Turns its object steadily about its own vertical axis, 50 degrees a second.
class CameraRotator : public sb::Component {
 protected:
  void onLateUpdate() override;
};
