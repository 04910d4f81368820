#pragma once

#include "platform/core/Component.h"

namespace sb {

class PhysicsWorld;
namespace physics {
struct ColliderEntry;
}

// A shape on a scene object. On an object with a RigidBody, or on a child of one, it is part of
// that body; anywhere else it is static. A trigger collider is a volume that reports the bodies
// entering and leaving it to the components of both objects and pushes nothing.
//
// Fields may be changed at any time; the physics world picks the change up at its next step.
class Collider : public Component {
 public:
  using ListKind = Collider;
  enum class Kind { Box, Sphere, Convex, Mesh };

  bool isTrigger = false;
  float friction = 0.5f;
  float restitution = 0.0f;

  Kind kind() const { return kind_; }

  // The physics world's record of this collider; set by the physics world.
  physics::ColliderEntry* entry() const { return entry_; }
  void attachEntry(physics::ColliderEntry* entry) { entry_ = entry; }

 protected:
  explicit Collider(Kind kind) : kind_(kind) {}
  void onCreate() override;
  void onDestroy() override;

 private:
  Kind kind_;
  PhysicsWorld* physics_ = nullptr;
  physics::ColliderEntry* entry_ = nullptr;
};

}  // namespace sb
