#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The switch to morning and the day state; when it first runs it starts the run in the stored
// day or night state. It must first run after the car spawner, which gives it the car's light.
class SetDay : public sb::Component {
 public:
  static sb::Ref<SetDay> instance;

  sb::Ref<sb::GameObject> DirectLight;
  sb::Ref<sb::GameObject> CarLight;
  sb::Ref<sb::GameObject> Camera1;
  sb::Vec4 Gri{0.1f, 0.1f, 0.1f, 1.0f};
  sb::Vec4 Ambient{0.4716981f, 0.4716981f, 0.4716981f, 1.0f};
  float tparam = 0.25f;
  bool morning_mode = false;
  bool flag = false;

  void MorningMode();
  void DelayedCarLights();

  const sb::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;
};
