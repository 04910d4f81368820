#pragma once

#include "platform/core/Component.h"

// A turn that carries a drift through: a drift under way when the car comes in goes on for 2 s
// from there, and a handbrake drift started inside lasts 0.2 s longer than usual.
class LongTurn : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
  void onTriggerExit(sb::GameObject& other) override;
};
