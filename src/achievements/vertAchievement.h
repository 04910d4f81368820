#pragma once

#include "platform/core/Component.h"

// Trigger volume at the vertical drop: awards achievement 13 to whatever drives in.
class vertAchievement : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
