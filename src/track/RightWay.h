#pragma once

#include "platform/core/Component.h"

// On the fork's right branch: entering it carries the road on from that branch.
class RightWay : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
