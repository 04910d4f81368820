#pragma once

#include "platform/core/Component.h"

// The run-up to the small jump: the camera takes the jump's look for 3 s and then goes back to
// normal; a tenth of a second later the car's wheel mounts are put back, which the landing may
// have knocked out of place.
class SmallJumpCamera : public sb::Component {
 public:
  sb::Ref<sb::GameObject> camera1;

  void Rewind();
  void WheelsGoNormal();

  const sb::Operations& operations() const override;

 protected:
  void onStart() override;
  void onTriggerEnter(sb::GameObject& other) override;
};
