#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace sb {

// A sphere at `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere, false) {}
  SphereCollider(const Vec3& sphereCenter, float sphereRadius, bool trigger = false)
      : Collider(Kind::Sphere, trigger), center_(sphereCenter), radius_(sphereRadius) {}

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& center) { change(center_, center); }
  float radius() const { return radius_; }
  void setRadius(float radius) { change(radius_, radius); }

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace sb
