/*
 * Watches one car's body and wheels at each physics step and starts effects from two timers, the
 * time in the air and the boost left. The air time is read for the landing before it is reset, so
 * the order inside the grounded branch matters. A car whose body is missing, not yet created or
 * kinematic is skipped, and its timers stand still.
 */
#include "vehicle/CarEffects.h"

#include "effects/CameraShake.h"
#include "effects/Effects.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace {

constexpr float kFallSpeed = 6.0f;  // units a second downwards

bool anyWheelDown(sb::GameObject& car) {
  // Without a wheel group the car counts as grounded, so it neither lands nor falls.
  if (car.transform().childCount() < 2) return true;
  sb::GameObject& group = car.child(1);
  for (std::size_t i = 0; i < group.transform().childCount(); ++i) {
    const auto* w = group.child(i).getComponent<sb::WheelCollider>();
    if (w && w->isGrounded()) return true;
  }
  return false;
}

}  // namespace

void CarEffects::onFixedUpdate() {
  const auto* body = gameObject().getComponent<sb::RigidBody>();
  if (!body || !body->created() || body->isKinematic()) return;
  const float dt = time().deltaTime;
  const sb::Vec3 at = transform().position();
  const sb::Vec3 v = body->velocity();
  ++seed_;

  if (anyWheelDown(gameObject())) {
    if (airborne > kLandingAfter) {
      effects::landingDust(world(), at - transform().up() * 0.7f, seed_);
      // The kick grows with the time in the air: 0.5 s gives 0.13, and from 1.7 s on it stays at
      // 0.25.
      CameraShake::kickMain(std::min(0.25f, 0.08f + 0.1f * airborne), 0.35f);
    }
    airborne = 0.0f;
  } else {
    airborne += dt;
    if (airborne > kFallingAfter && v.y < -kFallSpeed && seed_ % 3 == 0)
      effects::fallTrail(world(), at, seed_);
  }

  if (boostLeft > 0.0f) {
    boostLeft -= dt;
    streak_ -= dt;
    if (streak_ <= 0.0f) {
      streak_ = kStreakInterval;
      // From both tail corners.
      const sb::Vec3 back = at - transform().forward() * 2.0f - transform().up() * 0.3f;
      // Doubling the seed and adding 0 or 1 gives the two corners different seeds.
      for (float side : {-0.5f, 0.5f})
        effects::nitroStreak(world(), back + transform().right() * side, v,
                             seed_ * 2u + (side > 0));
    }
  }
}
