#pragma once

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

// Lights a car's tail lamps: plain red by day, glowing by night, and brighter still while the
// brake is held, so the car behind the camera's view reads its braking at any hour.
class LampGlow : public sb::Component {
 public:
  sb::Ref<sb::MeshRenderer> left, right;

  static constexpr sb::Vec4 kUnlit{0.75f, 0.06f, 0.06f, 1.0f};
  static constexpr sb::Vec4 kNight{1.6f, 0.12f, 0.1f, 1.0f};
  static constexpr sb::Vec4 kBraking{4.0f, 0.35f, 0.25f, 1.0f};

 protected:
  void onLateUpdate() override;
};
