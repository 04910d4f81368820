#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace sb {

// A box of `size` (full extents, in the object's own frame and scale) centred at `center`.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box, false) {}
  BoxCollider(const Vec3& boxCenter, const Vec3& boxSize, bool trigger = false)
      : Collider(Kind::Box, trigger), center_(boxCenter), size_(boxSize) {}

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center) { change(center_, center); }
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size) { change(size_, size); }

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

}  // namespace sb
