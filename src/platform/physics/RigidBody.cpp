/*
 * Holds a body's settings and velocities and carries them to its Bullet counterpart through the
 * entry the physics world attaches. Setters store the value first, then mark the entry as changed
 * or due for a rebuild. Forces and torques gather in the entry, while velocities and impulses go
 * straight to the Bullet body if there is one. Drawing blends the last two poses handed to
 * recordStepPose.
 */
#include "platform/physics/RigidBody.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace sb {

using physics::toBt;
using physics::toVec;

namespace {
// Null both without an entry and while the entry holds no Bullet body, so callers need one check.
btRigidBody* simulated(physics::BodyEntry* entry) { return entry ? entry->body.get() : nullptr; }
}  // namespace

RigidBody::~RigidBody() = default;

void RigidBody::onCreate() {
  physics_ = world().system<PhysicsWorld>();
  current_.position = previous_.position = transform().position();
  current_.rotation = previous_.rotation = transform().rotation();
  if (physics_) physics_->add(*this);
}

void RigidBody::onDestroy() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
  entry_ = nullptr;
}

void RigidBody::pushSettings() {
  if (entry_) entry_->settingsChanged = true;
}

void RigidBody::setMass(float kilograms) {
  // Negative values and NaN both fail the comparison and become zero.
  mass_ = kilograms > 0.0f ? kilograms : 0.0f;
  pushSettings();
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // A body changes kind only out of the world, so it is rebuilt at the next step.
  if (entry_) entry_->rebuild = true;
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  pushSettings();
}

void RigidBody::setDrag(float perSecond) {
  drag_ = perSecond;
  pushSettings();
}

void RigidBody::setAngularDrag(float perSecond) {
  angularDrag_ = perSecond;
  pushSettings();
}

void RigidBody::setCenterOfMass(const Vec3& local) {
  centerOfMass_ = local;
  if (entry_) entry_->rebuild = true;
}

void RigidBody::setConstraints(std::uint32_t freezeMask) {
  constraints_ = freezeMask & kFreezeAll;
  pushSettings();
}

Vec3 RigidBody::velocity() const {
  if (btRigidBody* b = simulated(entry_)) return toVec(b->getLinearVelocity());
  return velocity_;
}

void RigidBody::setVelocity(const Vec3& v) {
  velocity_ = v;
  if (btRigidBody* b = simulated(entry_)) {
    b->setLinearVelocity(toBt(v));
    // Bullet does not integrate a sleeping body, so without waking it the new velocity would have
    // no effect.
    b->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  if (btRigidBody* b = simulated(entry_)) return toVec(b->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = simulated(entry_)) {
    b->setAngularVelocity(toBt(w));
    b->activate(true);
  }
}

void RigidBody::addForce(const Vec3& force) {
  if (entry_) entry_->pendingForce += force;
}

void RigidBody::addImpulse(const Vec3& impulse) {
  btRigidBody* b = simulated(entry_);
  // With no Bullet body the impulse is dropped, not kept for later.
  if (!b || kinematic_) return;
  b->applyCentralImpulse(toBt(impulse));
  b->activate(true);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint) {
  if (!entry_) return;
  entry_->pendingForce += force;
  Vec3 centre = transform().position() + transform().rotation() * centerOfMass_;
  if (btRigidBody* b = simulated(entry_)) centre = toVec(b->getCenterOfMassPosition());
  // The lever arm starts at the centre of mass: 2 along x from it, a force of 10 along y adds a
  // torque of 20 about z.
  entry_->pendingTorque += glm::cross(worldPoint - centre, force);
}

void RigidBody::addTorque(const Vec3& torque) {
  if (entry_) entry_->pendingTorque += torque;
}

void RigidBody::recordStepPose(const Pose& pose, std::uint64_t transformStamp, bool jump) {
  // After a jump both poses are equal, so drawing does not sweep the body across the gap.
  previous_ = jump ? pose : current_;
  current_ = pose;
  stepStamp_ = transformStamp;
}

Mat4 RigidBody::interpolatedWorldMatrix() const {
  const Transform& t = transform();
  // The stamp starts at the largest value, so the transform is also used before any step is
  // recorded.
  if (t.changeCount() != stepStamp_) return t.localToWorld();
  const float a = time().interpolation;
  const Vec3 p = glm::mix(previous_.position, current_.position, a);
  const Quat q = glm::slerp(previous_.rotation, current_.rotation, a);
  Mat4 m = glm::mat4_cast(q) * glm::scale(Mat4(1.0f), t.lossyScale());
  m[3] = Vec4(p, 1.0f);
  return m;
}

}  // namespace sb
