#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The switch to night and the night state. The scoring trigger calls NightMode as the platform
// total reaches night in its cycle; SetDay decides at load whether a run starts at night.
class LightSettings : public sb::Component {
 public:
  static sb::Ref<LightSettings> instance;

  sb::Ref<sb::GameObject> DirectLight;  // plays "Light", "inverseLights" and "FastLight"
  sb::Ref<sb::GameObject> CarLight;     // the driven car's headlight, set by the car spawner
  sb::Ref<sb::GameObject> Camera1;      // plays "Night", "Morning" and "FastNight"
  sb::Vec4 Gri{0.1f, 0.1f, 0.1f, 1.0f};
  sb::Vec4 Ambient{0.4716981f, 0.4716981f, 0.4716981f, 1.0f};
  float tparam = 0.1f;
  bool night_mode = false;
  bool flag = false;

  void NightMode();
  void DelayedCarLights();

  const sb::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;
};
