#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

class PhysicsWorld;
namespace physics {
struct BodyEntry;
}

// Axes a body may be held on, in world axes. Combine with |.
enum Freeze : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A simulated body. Its shape is every collider on its object and on its children that do not
// carry a body of their own. The physics world writes the body's pose into the transform after
// every step; setting the transform from game code moves (teleports) the body.
class RigidBody : public Component {
 public:
  using ListKind = RigidBody;
  RigidBody() = default;
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float kilograms);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Linear and angular damping per second, as fractions of the velocity.
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  // In the object's own frame. A low centre of mass is what keeps a car on its wheels.
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(const Vec3& local);

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& w);

  std::uint32_t constraints() const { return constraints_; }
  void setConstraints(std::uint32_t freezeMask);
  void freeze(std::uint32_t axes) { setConstraints(constraints_ | axes); }
  void unfreeze(std::uint32_t axes) { setConstraints(constraints_ & ~axes); }

  // Applied in the next step. A force acts for the whole step; an impulse changes momentum now.
  void addForce(const Vec3& force);
  void addImpulse(const Vec3& impulse);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint);
  void addTorque(const Vec3& torque);

  // The pose to draw this frame: between the last two steps by time().interpolation, or the
  // transform itself when game code moved the object since the last step.
  Mat4 interpolatedWorldMatrix() const;

  // For the physics world.
  physics::BodyEntry* entry() const { return entry_; }
  void attachEntry(physics::BodyEntry* entry) { entry_ = entry; }
  struct Pose {
    Vec3 position{0.0f};
    Quat rotation = kIdentity;
  };
  void recordStepPose(const Pose& pose, std::uint64_t transformStamp, bool jump);

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void pushSettings();

  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vec3 centerOfMass_{0.0f};
  std::uint32_t constraints_ = kFreezeNone;
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};

  Pose previous_;
  Pose current_;
  std::uint64_t stepStamp_ = ~std::uint64_t{0};

  PhysicsWorld* physics_ = nullptr;
  physics::BodyEntry* entry_ = nullptr;
};

}  // namespace sb
