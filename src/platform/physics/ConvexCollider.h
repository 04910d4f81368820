#pragma once

#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace sb {

// The convex hull of `points`, given in the object's own frame.
class ConvexCollider : public Collider {
 public:
  ConvexCollider() : Collider(Kind::Convex) {}
  explicit ConvexCollider(std::vector<Vec3> hull, bool trigger = false)
      : Collider(Kind::Convex), points(std::move(hull)) {
    isTrigger = trigger;
  }

  std::vector<Vec3> points;
};

}  // namespace sb
