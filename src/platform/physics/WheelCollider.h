#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace sb {

class GameObject;
class PhysicsWorld;
class RigidBody;

struct JointSpring {
  float spring = 35000.0f;      // newtons per unit of compression
  float damper = 4500.0f;       // newtons per unit per second
  float targetPosition = 0.5f;  // rest point: 0 fully compressed, 1 fully extended
};

struct WheelHit {
  GameObject* object = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 forwardDir{0.0f};
  Vec3 sidewaysDir{0.0f};
  float force = 0.0f;  // suspension load
  float forwardSlip = 0.0f;
  float sidewaysSlip = 0.0f;
};

// One wheel of a car, on the wheel's own object: that object's position is the wheel mount, and
// the nearest RigidBody above it is the chassis. The physics world runs every wheel once per step
// just before Bullet integrates, in creation order.
class WheelCollider : public Component {
 public:
  using ListKind = WheelCollider;
  float radius = 0.35f;
  float mass = 20.0f;
  float suspensionDistance = 0.3f;  // travel below the mount
  JointSpring suspensionSpring;
  float wheelDampingRate = 0.25f;  // spin lost to the bearing, newton-metres per rad/s
  // Tyre forces act this far above the contact point. Raised towards the centre of mass, they
  // roll the body less: the grip an arcade car needs would otherwise tip it over.
  float forceAppPointDistance = 0.0f;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

  float steerAngle = 0.0f;  // degrees about the car's up, positive turns right
  float motorTorque = 0.0f;
  float brakeTorque = 0.0f;

  // The visible wheel: at the suspension's current length below the mount, turned by the steer
  // and spun with the wheel.
  void getWorldPose(Vec3& position, Quat& rotation) const;
  bool isGrounded() const { return grounded_; }
  bool getGroundHit(WheelHit& hit) const;
  float rpm() const;
  float angularVelocity() const { return spin_; }  // radians per second about the axle
  // The chassis share the suspension carries at rest, from the mounts and the centre of mass.
  float sprungMass() const { return sprungMass_; }
  RigidBody* attachedBody() const;

  // For the physics world's wheel step.
  struct StepState {
    bool grounded = false;
    WheelHit hit;
    float compression = 0.0f;
    float spin = 0.0f;
    float spinAngle = 0.0f;
    float sprungMass = 0.0f;
    float extension = 0.0f;  // mount to wheel centre, along the chassis' down axis
  };
  StepState stepState() const;
  void applyStepState(const StepState& state);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  PhysicsWorld* physics_ = nullptr;
  bool grounded_ = false;
  WheelHit hit_;
  float compression_ = 0.0f;
  float spin_ = 0.0f;
  float spinAngle_ = 0.0f;
  float sprungMass_ = 0.0f;
  float extension_ = -1.0f;  // below zero until the first step
};

}  // namespace sb
