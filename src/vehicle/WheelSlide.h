#pragma once

#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace wheelslide {

// A tyre slides when it is on the ground, the car moves, and the tyre either runs at an angle
// to its heading (a drift) or turns much slower or faster than the road under it (locked by the
// brake, spinning under power). Fills `hit` with the contact when it does.
inline bool sliding(const sb::WheelCollider& wheel, const sb::RigidBody& car, sb::WheelHit& hit) {
  constexpr float kSlowest = 3.0f;    // units a second: slower is a crawl, not a slide
  constexpr float kSideAngle = 0.2f;  // radians of slip angle
  constexpr float kForwardSlip = 0.45f;
  if (!wheel.getGroundHit(hit)) return false;
  const sb::Vec3 v = car.velocity();
  if (glm::dot(v, v) < kSlowest * kSlowest) return false;
  return std::abs(hit.sidewaysSlip) > kSideAngle || std::abs(hit.forwardSlip) > kForwardSlip;
}

}  // namespace wheelslide
