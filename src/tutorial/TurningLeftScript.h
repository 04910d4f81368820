#pragma once

#include "platform/core/Component.h"

// Tutorial volume before the left turn: asks for gas and the left arrow, held together.
class TurningLeftScript : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
