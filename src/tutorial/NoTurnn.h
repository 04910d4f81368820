#pragma once

#include "platform/core/Component.h"

// Tutorial volume on a straight after a turn: the steering is let go and the gas asked for.
class NoTurnn : public sb::Component {
 public:
  void NoTurn();

 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
