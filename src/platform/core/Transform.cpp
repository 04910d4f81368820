/*
 * Treats the local pose as the truth and derives the world pose from it on demand. Reads climb to
 * the nearest valid ancestor and cache results on the way back; writes change local values, then
 * mark this transform and its descendants stale. World setters convert through the parent first,
 * so they may refresh it.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace sb {

void Transform::recompute() const {
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
    worldChanges_ = changes_;
  } else {
    // This call refreshes the parent, which is why the lines below may read its cached fields
    // directly. It has to come first.
    worldPosition_ = parent_->transformPoint(localPosition_);
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = parent_->worldScale_ * localScale_;
    // With 2 changes here and 3 above, the count is 5; a change at either level raises it.
    worldChanges_ = changes_ + parent_->worldChanges_;
  }
  worldValid_ = true;
}

void Transform::invalidate() {
  if (!worldValid_) return;
  worldValid_ = false;
  if (watch_) watch_->moved();
  for (Transform* child : children_) child->invalidate();
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  // Scale, then rotation, then offset: unrotated at (5, 0, 0) with scale 2, local (1, 0, 0) lands
  // on (7, 0, 0).
  return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return inverse().apply(world); }

Mat4 Transform::localToWorld() const {
  Mat4 m = glm::mat4_cast(rotation()) * glm::scale(Mat4(1.0f), lossyScale());
  m[3] = Vec4(position(), 1.0f);
  return m;
}

void Transform::setPosition(const Vec3& world) {
  // The inverse divides by the parent's world scale, so no axis of it may be zero.
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  touch();
}

void Transform::setRotation(const Quat& world) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
  touch();
}

void Transform::setPositionAndRotation(const Vec3& world, const Quat& rotation) {
  // As setPosition then setRotation, with the parent's inverse rotation worked out once.
  if (!parent_) {
    localPosition_ = world;
    localRotation_ = glm::normalize(rotation);
  } else {
    const Quat inverse = glm::inverse(parent_->rotation());
    localPosition_ = (inverse * (world - parent_->position())) / parent_->lossyScale();
    localRotation_ = glm::normalize(inverse * rotation);
  }
  touch();
}

// The new parent must not be this transform or a descendant, or recompute would climb in a circle
// without end.
void Transform::setParent(Transform* parent, bool keepWorldPose) {
  // Read before the link changes, while the pose still follows from the old parent.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Scale is not converted: a local scale of 1 moved under a parent of scale 2 becomes 2 in the
  // world.
  if (keepWorldPose) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
  touch();
  owner_->parentChanged();
}

}  // namespace sb
