#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/RaycastHit.h"

namespace sb {

class Collider;
class RigidBody;
class WheelCollider;

// The Bullet world behind the scene: one step of the engine's fixed length per physics stage,
// wheels acting just before Bullet integrates, trigger events after the step sorted by handle.
// Bodies and colliders register themselves when created; hidden ones leave the simulation until
// shown again.
class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);

  // The nearest surface along a ray or a swept sphere. Trigger volumes are skipped unless asked
  // for; `ignore` leaves out one body and all of its colliders.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
               RaycastHit* hit = nullptr, const RigidBody* ignore = nullptr,
               bool hitTriggers = false);
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                  RaycastHit* hit = nullptr, const RigidBody* ignore = nullptr,
                  bool hitTriggers = false);

  void physicsStep(World& world, float step) override;

  std::size_t bodyCount() const;      // bodies in the simulation now
  std::size_t colliderCount() const;  // static shapes and trigger volumes in the simulation now

  // Called by the components themselves.
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(WheelCollider& wheel);
  void remove(WheelCollider& wheel);
  void bodyChanged(RigidBody& body);
  void colliderChanged(Collider& collider);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace sb
