#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

// Drives one four-wheeled car: steer angle on the front wheels, motor torque on all four while
// the gas is held, visible wheels kept on the physics wheels, the squared-speed cap, and the
// small timed raises of the wheel mounts (tilt steps) that make the body squat, dive and roll.
// The pedals and the tutorial write its inputs; it reads none of its own.
class SimpleCarController : public sb::Component {
 public:
  static sb::Ref<SimpleCarController> instance;

  sb::Ref<sb::RigidBody> rb;
  float m_horizontalInput = 0.0f;
  float m_verticalInput = 0.0f;
  float m_steeringAngle = 0.0f;
  sb::Ref<sb::WheelCollider> frontDriverW, frontPassengerW;
  sb::Ref<sb::WheelCollider> rearDriverW, rearPassengerW;
  sb::Ref<sb::GameObject> frontDriverT, frontPassengerT;
  sb::Ref<sb::GameObject> rearDriverT, rearPassengerT;
  float maxSteerAngle = 30.0f;
  float motorForce = 0.0f;
  sb::Ref<sb::GameObject> oldWheelcolliderValues;
  std::int32_t num_of_down = 0;
  std::int32_t num_of_brakes = 0;
  std::int32_t num_of_left = 0;
  std::int32_t num_of_right = 0;
  bool Acclerate = false;
  bool brake = false;
  float current_velocity = 0.0f;
  float max_speed = 100.0f;
  float max_drift_time = 1.0f;
  bool isGallery = false;

  void Accelerate();
  void RELEASETheGass();
  std::int32_t getCarSpeed() const;
  void Top_speed_goes_normal() { max_speed = 100.0f; }
  void isAccelareting() { Acclerate = true; }
  void isNotAccelareting() { Acclerate = false; }
  void isBraking() { brake = true; }
  void isNotBraking() { brake = false; }
  void steerLeft() { m_horizontalInput = -1.0f; }
  void steerRight() { m_horizontalInput = 1.0f; }
  void noSteer() { m_horizontalInput = 0.0f; }
  void GetInput();

  void accelarationEffect();
  void accelarationEffectRewind();
  void needmoreacc();
  void brakingEffect();
  void brakingEffectRewind();
  void needmorebrake();
  void steeringEffectLeft();
  void steeringEffectLeftRewind();
  void needmoreleft();
  void steeringEffectRight();
  void steeringEffectRightRewind();
  void needmoreright();

  const sb::Operations& operations() const override;

  // What one tilt step moved its mounts by, in the car's frame (the second for steps of two).
  struct TiltStep {
    sb::Vec3 first{0.0f}, second{0.0f};
  };
  // The steps not yet rewound, oldest first, in storage that is kept (a deque takes a new block
  // every few dozen steps pushed).
  class TiltSteps {
   public:
    bool empty() const { return count_ == 0; }
    void push_back(const TiltStep& step);
    TiltStep pop_front();

   private:
    std::vector<TiltStep> ring_ = std::vector<TiltStep>(32);
    std::size_t head_ = 0, count_ = 0;
  };

 protected:
  void onCreate() override;
  void onFixedUpdate() override;

 private:
  void Steer();
  void UpdateWheelPoses();
  void UpdateWheelPose(sb::WheelCollider& collider, sb::GameObject& wheel);

  // The steps not yet rewound, oldest first: every step's rewind comes the same 0.4 s later.
  TiltSteps downSteps_, brakeSteps_, leftSteps_, rightSteps_;
};
