#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"

// The driven car's grip, brakes, brake lights and wheel mounts. A handbrake drift swaps the
// sideways friction of all four wheels to a slippery drift grip for the car's max_drift_time;
// long-drift zones hold it until a cancel zone. The car spawner points the four wheels, the front
// driver wheel and the brake lamps at the shown car.
class WheelColliderController : public sb::Component {
 public:
  static sb::Ref<WheelColliderController> instance;

  sb::Ref<sb::WheelCollider> backRight, backLeft, frontRight, frontLeft;
  sb::WheelFrictionCurve frictionCurve;
  float motorTorque = 0.0f;
  sb::Ref<sb::WheelCollider> frontDriverW;
  bool isDrifting = false;
  sb::Ref<sb::GameObject> back_light1, back_light2;
  sb::Ref<sb::Light> light1, light2;
  std::int32_t selectedCar = 0;
  float BRwheelColliderX = 0.0f, BLwheelColliderX = 0.0f;
  float FLwheelColliderX = 0.0f, FRwheelColliderX = 0.0f;
  float BRwheelColliderZ = 0.0f, BLwheelColliderZ = 0.0f;
  float FLwheelColliderZ = 0.0f, FRwheelColliderZ = 0.0f;
  float height = 0.0f;

  void HandBrake();
  void GoNormal();
  void GoNormalnvoke();
  void LongDrift();
  void CancelAllInvokes();
  void CancelTheInvoke();
  void BrakePower();
  void BrakesGoNormal();
  void WheelsGoNormal();
  // The car spawner's hand-over of the shown car's two brake lamps.
  void useBrakeLights(sb::GameObject& left, sb::GameObject& right);

  const sb::Operations& operations() const override;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void applyGrip(float extremumSlip, float stiffness, bool drifting);
  void takeBrakeLights();
  void setWheelValues();
  void brakingEffect();
};
