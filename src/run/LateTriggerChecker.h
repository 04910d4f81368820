#pragma once

#include "platform/core/Component.h"

// A lighter scoring volume: scores on entry and grows the road, without any threshold.
class LateTriggerChecker : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
