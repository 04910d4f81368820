#pragma once

#include "platform/core/Component.h"

// A short shake of the main camera: a mine's blast, a hard landing. It moves the picture only
// (the camera's drawing offset), never the camera that follows the car.
class CameraShake : public sb::Component {
 public:
  static sb::Ref<CameraShake> instance;

  // Shakes by up to `amplitude` units, dying away over `seconds`; a stronger kick takes over a
  // weaker one still going.
  void kick(float amplitude, float seconds);
  static void kickMain(float amplitude, float seconds) {
    if (instance) instance->kick(amplitude, seconds);
  }

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  float amplitude_ = 0.0f;
  float length_ = 0.0f;
  float left_ = 0.0f;
};
