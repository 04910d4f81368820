#pragma once

#include "platform/core/Component.h"

// The way into the double loop: the camera takes the loop's look for 3 s and then rewinds, and
// the loop achievement (7) is awarded if it is still locked.
class DoubleLoopCamera : public sb::Component {
 public:
  sb::Ref<sb::GameObject> camera1;

  void Rewind();

  const sb::Operations& operations() const override;

 protected:
  void onStart() override;
  void onTriggerEnter(sb::GameObject& other) override;
};
