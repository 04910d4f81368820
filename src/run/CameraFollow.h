#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Rides with the car at the offset it had when the run scene started, and stops at game over so
// the car falls out of view.
class CameraFollow : public sb::Component {
 public:
  static sb::Ref<CameraFollow> instance;

  sb::Ref<sb::GameObject> ball;
  sb::Vec3 offset{0.0f};
  sb::Vec3 targetPosition{0.0f};
  sb::Vec3 velocity{0.0f};
  bool gameOver = false;

  void follow();

 protected:
  void onCreate() override;
  void onStart() override;
  void onLateUpdate() override;
};
