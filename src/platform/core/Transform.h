#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

class GameObject;

// Told when a watched transform's world pose may have changed: the first change to it or to an
// ancestor after it was last read. Until it is read again, further changes are no news.
class TransformWatch {
 public:
  virtual void moved() = 0;

 protected:
  virtual ~TransformWatch() = default;
};

// Position, rotation and scale relative to the parent. The world-frame views are worked out on
// first read and kept until this transform or one of its ancestors changes.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
  }
  void setLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    touch();
  }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
  }

  Vec3 position() const {
    refresh();
    return worldPosition_;
  }
  Quat rotation() const {
    refresh();
    return worldRotation_;
  }
  Vec3 lossyScale() const {
    refresh();
    return worldScale_;
  }
  void setPosition(const Vec3& world);
  void setRotation(const Quat& world);
  void setPositionAndRotation(const Vec3& world, const Quat& rotation);

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  // The map from the world frame into this transform's, worked out once for many points: the
  // same sums as inverseTransformPoint.
  struct Inverse {
    Quat rotation;
    Vec3 position;
    Vec3 scale;
    Vec3 apply(const Vec3& world) const { return (rotation * (world - position)) / scale; }
  };
  Inverse inverse() const { return {glm::inverse(rotation()), position(), lossyScale()}; }
  Mat4 localToWorld() const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose when asked, as re-parenting a placed object usually wants.
  void setParent(Transform* parent, bool keepWorldPose = true);
  std::size_t childCount() const { return children_.size(); }
  Transform& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }

  // One watcher (the physics world's colliders on this object) hears of changes.
  void setWatch(TransformWatch* watch) { watch_ = watch; }
  TransformWatch* watch() const { return watch_; }

  // Moves whenever this transform or an ancestor changes; physics uses it to spot teleports.
  std::uint64_t changeCount() const {
    refresh();
    return worldChanges_;
  }

 private:
  void touch() {
    ++changes_;
    invalidate();
  }
  void invalidate();
  void refresh() const {
    if (!worldValid_) recompute();
  }
  void recompute() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  TransformWatch* watch_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1.0f};
  std::uint64_t changes_ = 0;
  // The world-frame views. A valid transform's parent is valid too, so invalidating stops at a
  // transform that is already invalid.
  mutable Vec3 worldPosition_{0.0f};
  mutable Quat worldRotation_ = kIdentity;
  mutable Vec3 worldScale_{1.0f};
  mutable std::uint64_t worldChanges_ = 0;
  mutable bool worldValid_ = false;
};

}  // namespace sb
