#pragma once

#include "platform/core/Component.h"

// The way into the Tokyo-themed drift zone: the camera takes the zone's look and keeps it until
// the zone's second gate (Tokyo2) hands it back.
class Tokyo : public sb::Component {
 public:
  sb::Ref<sb::GameObject> camera1;

 protected:
  void onStart() override;
  void onTriggerEnter(sb::GameObject& other) override;
};
