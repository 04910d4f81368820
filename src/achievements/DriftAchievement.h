#pragma once

#include "platform/core/Component.h"

// Trigger volume at the drift zone: awards achievement 11 to whatever drives in.
class DriftAchievement : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
