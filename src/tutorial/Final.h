#pragma once

#include "platform/core/Component.h"

// Tutorial volume on the last stretch: every pedal answers and nothing freezes any more.
class Final : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
