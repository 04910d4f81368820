/*
 * Casts rays and spheres through the Bullet world and turns the closest hit into the engine's own
 * objects and units. Both queries take the same path: refuse empty input, sync the scene if its
 * membership changed, let Bullet offer each candidate to a callback, then fill the caller's hit
 * from what the callback kept. The callbacks turn objects away by their tag before any shape is
 * tested, and remember the child that was struck, by which a hit on a compound body finds its
 * collider. A transform moved since the last sync is not looked at unless membership changed too.
 */
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace sb {

using physics::ObjectTag;
using physics::tagOf;
using physics::toBt;
using physics::toVec;

namespace {

// An object without a tag cannot be hit. `ignore` leaves out the body's triggers as well as its
// compound, since a trigger's tag also names the body above it.
bool wanted(const btBroadphaseProxy* proxy, const RigidBody* ignore, bool hitTriggers) {
  const ObjectTag* tag = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!tag) return false;
  if (tag->trigger && !hitTriggers) return false;
  return !(ignore && tag->body && tag->body->component == ignore);
}

// A collider standing alone is named by its tag. A body's tag names none, so the child index picks
// from `members`; an index outside that list, such as -1, leaves the collider null and the hit
// falls back to the body's object.
void describe(const btCollisionObject* object, int childIndex, RaycastHit& hit) {
  const ObjectTag* tag = tagOf(object);
  hit.collider = nullptr;
  hit.body = tag->body ? tag->body->component : nullptr;
  if (tag->collider) {
    hit.collider = tag->collider->component;
  } else if (tag->body && childIndex >= 0 &&
             childIndex < static_cast<int>(tag->body->members.size())) {
    hit.collider = tag->body->members[static_cast<std::size_t>(childIndex)]->component;
  }
  if (hit.collider)
    hit.object = &hit.collider->gameObject();
  else if (hit.body)
    hit.object = &hit.body->gameObject();
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const RigidBody* skip, bool triggers)
      : ClosestRayResultCallback(from, to), ignore(skip), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return wanted(proxy, ignore, hitTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    const btScalar fraction = ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    // The base class has just made this object the closest, so the child index is stored with the
    // hit it belongs to.
    if (result.m_collisionObject == m_collisionObject)
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return fraction;
  }
  const RigidBody* ignore;
  bool hitTriggers;
  int child = -1;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const RigidBody* skip, bool triggers)
      : ClosestConvexResultCallback(from, to), ignore(skip), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return wanted(proxy, ignore, hitTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorld) override {
    const btScalar fraction = ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    if (result.m_hitCollisionObject == m_hitCollisionObject)
      child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return fraction;
  }
  const RigidBody* ignore;
  bool hitTriggers;
  int child = -1;
};

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit* hit, const RigidBody* ignore, bool hitTriggers) {
  const float length = glm::length(direction);
  // Written as a negated test so that a NaN distance is refused too.
  if (length <= 0.0f || !(maxDistance > 0.0f)) return false;
  if (impl_->membershipDirty) impl_->sync();
  const Vec3 dir = direction / length;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * maxDistance);
  RayCallback cb(from, to, ignore, hitTriggers);
  impl_->dynamics->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    describe(cb.m_collisionObject, cb.child, *hit);
    hit->point = toVec(cb.m_hitPointWorld);
    hit->normal = glm::normalize(toVec(cb.m_hitNormalWorld));
    hit->distance = cb.m_closestHitFraction * maxDistance;
  }
  return true;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              float maxDistance, RaycastHit* hit, const RigidBody* ignore,
                              bool hitTriggers) {
  const float length = glm::length(direction);
  if (length <= 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
  if (impl_->membershipDirty) impl_->sync();
  const Vec3 dir = direction / length;
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
  btSphereShape sphere(radius);
  SweepCallback cb(from.getOrigin(), to.getOrigin(), ignore, hitTriggers);
  impl_->dynamics->convexSweepTest(&sphere, from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    describe(cb.m_hitCollisionObject, cb.child, *hit);
    hit->point = toVec(cb.m_hitPointWorld);
    hit->normal = glm::normalize(toVec(cb.m_hitNormalWorld));
    // The fraction measures the travel of the sphere's centre, while the point lies on the struck
    // surface: a sphere of radius 0.5 cast down from 3 above flat ground reports 2.5.
    hit->distance = cb.m_closestHitFraction * maxDistance;
  }
  return true;
}

}  // namespace sb
