#pragma once

#include "platform/core/Component.h"

// On the fork's left branch: entering it carries the road on from that branch.
class LeftWay : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
