#pragma once

#include <utility>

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
// Its settings may be changed at any time; the physics world picks the change up at its next
// step. They change through setters so that the physics world hears of it: a still scene's
// colliders then cost its steps nothing.
class Collider : public Component {
 public:
  using ListKind = Collider;
  enum class Kind { Box, Sphere, Convex, Mesh };

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger) { change(trigger_, trigger); }
  float friction() const { return friction_; }
  void setFriction(float friction) { change(friction_, friction); }
  float restitution() const { return restitution_; }
  void setRestitution(float restitution) { change(restitution_, restitution); }

  Kind kind() const { return kind_; }

  // The physics world's record of this collider; set by the physics world.
  physics::ColliderEntry* entry() const { return entry_; }
  void attachEntry(physics::ColliderEntry* entry) { entry_ = entry; }

 protected:
  Collider(Kind kind, bool trigger) : trigger_(trigger), kind_(kind) {}
  void onCreate() override;
  void onDestroy() override;
  template <class T>
  void change(T& field, T value) {
    field = std::move(value);
    changed();
  }

 private:
  void changed();

  bool trigger_;
  float friction_ = 0.5f;
  float restitution_ = 0.0f;
  Kind kind_;
  PhysicsWorld* physics_ = nullptr;
  physics::ColliderEntry* entry_ = nullptr;
};

}  // namespace sb
