/*
 * Ties a collider to its world's PhysicsWorld from creation to destruction, passing on setting
 * changes; without that system, each step does nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace sb {

void Collider::onCreate() {
  physics_ = world().system<PhysicsWorld>();
  if (physics_) physics_->add(*this);
}

void Collider::changed() {
  if (physics_) physics_->colliderChanged(*this);
}

void Collider::onDestroy() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
}

}  // namespace sb
