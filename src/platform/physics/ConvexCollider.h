#pragma once

#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace sb {

// The convex hull of `points`, given in the object's own frame.
class ConvexCollider : public Collider {
 public:
  ConvexCollider() : Collider(Kind::Convex, false) {}
  explicit ConvexCollider(std::vector<Vec3> hull, bool trigger = false)
      : Collider(Kind::Convex, trigger), points_(std::move(hull)) {}

  const std::vector<Vec3>& points() const { return points_; }
  void setPoints(std::vector<Vec3> points) { change(points_, std::move(points)); }

 private:
  std::vector<Vec3> points_;
};

}  // namespace sb
