#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace sb {

// A box of `size` (full extents, in the object's own frame and scale) centred at `center`.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}
  BoxCollider(const Vec3& boxCenter, const Vec3& boxSize, bool trigger = false)
      : Collider(Kind::Box), center(boxCenter), size(boxSize) {
    isTrigger = trigger;
  }

  Vec3 center{0.0f};
  Vec3 size{1.0f};
};

}  // namespace sb
