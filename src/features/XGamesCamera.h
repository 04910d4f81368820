#pragma once

#include "platform/core/Component.h"

// The gate of the themed ramp section: the camera takes the section's look for 7 s and then
// rewinds; a tenth of a second later the car's wheel mounts are put back, which the hump and the
// swings may have knocked out of place.
class XGamesCamera : public sb::Component {
 public:
  sb::Ref<sb::GameObject> camera1;

  void Rewind();
  void WheelsGoNormal();

  const sb::Operations& operations() const override;

 protected:
  void onStart() override;
  void onTriggerEnter(sb::GameObject& other) override;
};
