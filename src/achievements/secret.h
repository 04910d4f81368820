#pragma once

#include "platform/core/Component.h"

// Trigger volume at the hidden spot: awards achievement 20 to whatever drives in.
class secret : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
