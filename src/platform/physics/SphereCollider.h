#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace sb {

// A sphere at `center`; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}
  SphereCollider(const Vec3& sphereCenter, float sphereRadius, bool trigger = false)
      : Collider(Kind::Sphere), center(sphereCenter), radius(sphereRadius) {
    isTrigger = trigger;
  }

  Vec3 center{0.0f};
  float radius = 0.5f;
};

}  // namespace sb
