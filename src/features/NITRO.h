#pragma once

#include "platform/core/Component.h"

// A nitro pad: whatever drives over it throws the car forward at 1.3 times its speed, with the
// speed cap lifted for two seconds so the boost is not damped away.
class NITRO : public sb::Component {
 public:
  using ListKind = NITRO;
  void GoNormalTopSpeed();

  const sb::Operations& operations() const override;

 protected:
  void onTriggerEnter(sb::GameObject& other) override;
};
