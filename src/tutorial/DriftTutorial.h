#pragma once

#include "platform/core/Component.h"

// Tutorial volume at the wide stretch: asks for the brake, and the turn is over.
class DriftTutorial : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
