#pragma once

#include "platform/core/Component.h"

// On the fortune wheel's window; the start screen's wheel button opens it.
class ActiveWheelWindow : public sb::Component {
 public:
  void VisibleFotruneWheel();
};
