#pragma once

#include "platform/core/Component.h"

// The start of a long drift: the wheels go onto drift grip with no end, until a LongDriftCancel
// or 2 s after a LongTurn.
class LongDrift : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
