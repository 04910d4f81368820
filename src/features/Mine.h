#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// A mine: whatever touches it throws the car straight up at 10 units a second, keeping its
// horizontal speed, with the speed cap lifted for two seconds; the mine goes at once. The cap's
// restore is held by a Mine on a small object of its own, which goes a second after it.
class Mine : public sb::Component {
 public:
  using ListKind = Mine;
  sb::Vec3 temp{0.0f};

  void GoNormalTopSpeed();

  const sb::Operations& operations() const override;

 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
