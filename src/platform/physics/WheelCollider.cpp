/*
 * Holds a wheel's side of the physics step: it registers with the physics world and keeps the last
 * step's result. stepWheels copies that state out, works on the copy and writes it back at the
 * end. The pose, ground hit and rpm getters read from it.
 */
#include "platform/physics/WheelCollider.h"

#include <cmath>
#include <numbers>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sb {

void WheelCollider::onCreate() {
  physics_ = world().system<PhysicsWorld>();
  if (physics_) physics_->add(*this);
}

void WheelCollider::onDestroy() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
}

RigidBody* WheelCollider::attachedBody() const {
  // The search starts at the wheel's own object, so a body there wins over one on a parent.
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().getComponent<RigidBody>()) return body;
  return nullptr;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const RigidBody* body = attachedBody();
  const Quat chassis = body ? body->transform().rotation() : transform().rotation();
  // Before the first step extension_ is -1, so the spring's rest point stands in: 0.3 * 0.5 puts
  // the wheel 0.15 below the mount.
  const float extension =
      extension_ >= 0.0f ? extension_ : suspensionDistance * suspensionSpring.targetPosition;
  position = transform().position() - chassis * Vec3(0.0f, 1.0f, 0.0f) * extension;
  // An unsteered wheel (the rear ones always) turns with the chassis alone: a turn through zero
  // is the identity, which changes no product, so its sine and cosine are not worked out.
  Quat steered = chassis;
  if (steerAngle != 0.0f) {
    const float steer = steerAngle * std::numbers::pi_v<float> / 180.0f;
    steered = chassis * glm::angleAxis(steer, Vec3(0.0f, 1.0f, 0.0f));
  }
  // Spin multiplies on the right, so it turns about the already steered axle.
  rotation = glm::normalize(steered * glm::angleAxis(spinAngle_, Vec3(1.0f, 0.0f, 0.0f)));
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  // When airborne, hit is left untouched.
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

float WheelCollider::rpm() const { return spin_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

WheelCollider::StepState WheelCollider::stepState() const {
  StepState s;
  s.grounded = grounded_;
  s.hit = hit_;
  s.compression = compression_;
  s.spin = spin_;
  s.spinAngle = spinAngle_;
  s.sprungMass = sprungMass_;
  s.extension = extension_;
  return s;
}

// Must mirror stepState(): a field missing from either is lost between steps.
void WheelCollider::applyStepState(const StepState& s) {
  grounded_ = s.grounded;
  hit_ = s.hit;
  compression_ = s.compression;
  spin_ = s.spin;
  spinAngle_ = s.spinAngle;
  sprungMass_ = s.sprungMass;
  extension_ = s.extension;
}

}  // namespace sb
