#pragma once

#include "platform/core/Component.h"

// Tutorial volume before the right turn: asks for gas and the right arrow, held together.
class TurnRightScript : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
