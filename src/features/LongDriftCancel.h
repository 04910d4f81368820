#pragma once

#include "platform/core/Component.h"

// The end of a long drift: normal grip at once, whatever drift was on.
class LongDriftCancel : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
