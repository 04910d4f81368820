#pragma once

#include "platform/core/Component.h"

// A coin on the road: whatever drives into it picks it up, with a sound that climbs in pitch from
// coin to coin, a plus effect where it stood and a balance rise that grows with the level.
class COIN : public sb::Component {
 protected:
  void onTriggerEnter(sb::GameObject& other) override;

 private:
  void pickUp();
};
