/*
 * Keeps a Bullet world in step with the engine's bodies and colliders and brings the results back.
 * Adding a component only records it and marks membership dirty; the Bullet objects are made by
 * the next sync. A step runs in a fixed order: sync, Bullet's own step with the wheels run at its
 * start, poses written back, trigger events sent. Solid, active colliders under a body become
 * parts of its compound, while other active ones stand in the world as static objects or triggers.
 * Shape keys, change counts and lists of moved colliders let sync pass over whatever stayed as it
 * was.
 */
#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btQuickprof.h>

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/ConvexCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace sb {

namespace physics {

// Two objects that both lack a body, such as two road pieces, do not count as having the same
// owner.
bool sameOwner(const btCollisionObject* a, const btCollisionObject* b) {
  const ObjectTag* ta = tagOf(a);
  const ObjectTag* tb = tagOf(b);
  return ta && tb && ta->body && ta->body == tb->body;
}

// Climbs from the transform up to the ancestor, applying each level's scale, rotation and
// position, and puts the ancestor's world scale on last. The position is thus in world units along
// the ancestor's axes: a child at (1, 0, 0) under an ancestor scaled by 2 gives (2, 0, 0).
LocalPose poseRelativeTo(const Transform& transform, const Transform& ancestor) {
  LocalPose pose;
  for (const Transform* t = &transform; t && t != &ancestor; t = t->parent()) {
    pose.position = t->localPosition() + t->localRotation() * (t->localScale() * pose.position);
    pose.rotation = t->localRotation() * pose.rotation;
  }
  pose.position *= ancestor.lossyScale();
  pose.rotation = glm::normalize(pose.rotation);
  return pose;
}

namespace {

// A filter callback replaces Bullet's own group and mask test, so that test is repeated here, both
// ways. Beyond it, a body does not pair with a trigger mounted on itself, as both tags name the
// same body.
class OwnerFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
    if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
    return !sameOwner(static_cast<const btCollisionObject*>(p0->m_clientObject),
                      static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
};

void preTick(btDynamicsWorld* world, btScalar step) {
  // Our wheels run inside Bullet's step: a zone of their own keeps them apart in its profile.
  BT_PROFILE("wheels");
  static_cast<PhysicsWorld::Impl*>(world->getWorldUserInfo())->runWheels(step);
}

Vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// The Bullet frame of a body sits at its centre of mass.
btTransform bodyFrame(const RigidBody& rb) {
  const Transform& t = rb.transform();
  const Quat rotation = t.rotation();
  return toBt(t.position() + rotation * (rb.centerOfMass() * t.lossyScale()), rotation);
}

}  // namespace

}  // namespace physics

using namespace physics;

PhysicsWorld::Impl::Impl()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                         solver.get(), configuration.get())),
      filter(std::make_unique<OwnerFilter>()),
      emptyShape(std::make_unique<btEmptyShape>()) {
  dynamics->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
  // The last argument asks for the call before the bodies are integrated, so what the wheels do to
  // a body counts in the same step. `this` becomes the user info that preTick reads.
  dynamics->setInternalTickCallback(&preTick, this, true);
  // Only moving bodies have their bounds worked out again each step; a static shape's are
  // updated when its object moves (syncCollider), so the road costs Bullet nothing at rest.
  dynamics->setForceUpdateAllAabbs(false);
}

// Bullet's world holds bare pointers to the objects, so they are taken out of it before their
// entries are freed.
PhysicsWorld::Impl::~Impl() {
  for (auto& c : colliders) removeFromWorld(*c);
  for (auto& b : bodies) removeFromWorld(*b);
  colliders.clear();
  bodies.clear();
}

// The search starts at the object itself, so a body beside the collider wins over one further up.
BodyEntry* PhysicsWorld::Impl::bodyAbove(const GameObject& object) const {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    auto it = bodyByObject.find(&t->gameObject());
    if (it != bodyByObject.end()) return it->second;
  }
  return nullptr;
}

// Tells whether the shape built last still fits the component. Friction, restitution and the
// trigger flag are in the key, though they shape nothing, because syncCollider copies them to
// Bullet only when the collider is reshaped.
bool PhysicsWorld::Impl::keyMatches(ColliderEntry& entry) const {
  const Collider& c = *entry.component;
  const ShapeKey& k = entry.key;
  if (k.trigger != c.isTrigger() || k.friction != c.friction() || k.restitution != c.restitution())
    return false;
  const std::uint64_t moved = c.transform().changeCount();
  // The scale is worked out again only after the transform has changed. If it proves equal, the
  // stamp is brought up to date, so one move costs one comparison.
  if (moved != entry.scaleStamp) {
    if (k.scale != absScale(c.transform())) return false;
    entry.scaleStamp = moved;
  }
  switch (c.kind()) {
    case Collider::Kind::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      return k.center == box.center() && k.size == box.size();
    }
    case Collider::Kind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      return k.center == sphere.center() && k.radius == sphere.radius();
    }
    case Collider::Kind::Convex:
      return k.points == static_cast<const ConvexCollider&>(c).points();
    case Collider::Kind::Mesh:
      // Compared by address: changing the contents of the same Mesh object does not bring a
      // rebuild.
      return k.mesh == static_cast<const MeshCollider&>(c).mesh().get();
  }
  return false;
}

// Builds the shape with the scale baked in and records the settings it was built from as the new
// key. A box or sphere is made around its own centre, so the collider's centre goes into `offset`,
// which the pose adds back. `entry.shape` ends up at the entry's own shape, a shared mesh shape or
// the empty shape, and is not null afterwards.
void PhysicsWorld::Impl::buildShape(ColliderEntry& entry) {
  const Collider& c = *entry.component;
  ShapeKey k;
  k.kind = c.kind();
  k.trigger = c.isTrigger();
  k.friction = c.friction();
  k.restitution = c.restitution();
  k.scale = absScale(c.transform());
  entry.scaleStamp = c.transform().changeCount();
  hold(entry);
  // A compound or collision object may still point at the old shape, so it is kept until sync has
  // replaced those pointers and clears the list at its end.
  if (entry.ownShape) retiredShapes.push_back(std::move(entry.ownShape));
  entry.meshShape.reset();
  entry.offset = Vec3(0.0f);
  switch (c.kind()) {
    case Collider::Kind::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      k.center = box.center();
      k.size = box.size();
      entry.ownShape = std::make_unique<btBoxShape>(toBt(glm::abs(box.size()) * k.scale * 0.5f));
      entry.offset = box.center() * k.scale;
      break;
    }
    case Collider::Kind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      k.center = sphere.center();
      k.radius = sphere.radius();
      // A Bullet sphere stays round, so the largest axis decides: radius 0.5 at scale (1, 2, 1)
      // becomes 1.
      const float grow = std::max({k.scale.x, k.scale.y, k.scale.z});
      entry.ownShape = std::make_unique<btSphereShape>(std::fabs(sphere.radius()) * grow);
      entry.offset = sphere.center() * k.scale;
      break;
    }
    case Collider::Kind::Convex: {
      const auto& convex = static_cast<const ConvexCollider&>(c);
      k.points = convex.points();
      auto hull = std::make_unique<btConvexHullShape>();
      // `false` puts off working out the bounds until all the points are in; the call after the
      // loop does it once.
      for (const Vec3& p : convex.points()) hull->addPoint(toBt(p * k.scale), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      entry.ownShape = std::move(hull);
      break;
    }
    case Collider::Kind::Mesh: {
      const auto& meshCollider = static_cast<const MeshCollider&>(c);
      k.mesh = meshCollider.mesh().get();
      // Without a mesh or a whole triangle no shape is made, and the entry takes the empty shape
      // below.
      if (!meshCollider.mesh() || meshCollider.mesh()->indices.size() < 3) break;
      // Scale is part of the cache key: road pieces are placed unscaled, so they all share.
      std::uint64_t scaleKey = 0;
      // Each axis is rounded to a 4096th before it goes into the key, so tiny differences still
      // share: 1.0 and 1.0001 both give 4096.
      for (float f : {k.scale.x, k.scale.y, k.scale.z})
        scaleKey = scaleKey * 1000003u + static_cast<std::uint64_t>(std::llround(f * 4096.0f));
      // The cache does not keep shapes alive; the colliders using them do, and an expired slot is
      // filled again. The shared entry also holds the Mesh, so its address cannot pass to another
      // mesh while the shape is in use.
      auto& slot = meshCache[{k.mesh, scaleKey}];
      entry.meshShape = slot.lock();
      if (!entry.meshShape) {
        auto shared = std::make_shared<MeshShape>();
        shared->mesh = meshCollider.mesh();
        shared->triangles = std::make_unique<btTriangleMesh>(true, false);
        const auto& m = *meshCollider.mesh();
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
          shared->triangles->addTriangle(toBt(m.positions[m.indices[i]] * k.scale),
                                         toBt(m.positions[m.indices[i + 1]] * k.scale),
                                         toBt(m.positions[m.indices[i + 2]] * k.scale), false);
        shared->shape = std::make_unique<btBvhTriangleMeshShape>(shared->triangles.get(), true);
        shared->ground = GroundMesh(m, k.scale);
        slot = shared;
        entry.meshShape = shared;
      }
      break;
    }
  }
  entry.key = std::move(k);
  if (entry.ownShape) {
    entry.shape = entry.ownShape.get();
  } else if (entry.meshShape) {
    entry.shape = entry.meshShape->shape.get();
  } else {
    entry.shape = emptyShape.get();
  }
  entry.shape->setUserPointer(nullptr);
}

void PhysicsWorld::Impl::removeFromWorld(ColliderEntry& entry) {
  if (entry.inWorld && entry.object) dynamics->removeCollisionObject(entry.object.get());
  entry.inWorld = false;
}

void PhysicsWorld::Impl::removeFromWorld(BodyEntry& entry) {
  if (entry.inWorld && entry.body) dynamics->removeRigidBody(entry.body.get());
  entry.inWorld = false;
}

// Brings Bullet's side of one collider up to date. A part of a compound has no object in the world
// and only tells its body to rebuild; a trigger, or a solid collider with no body above it, is
// placed in the world by itself. `reshaped` means there is no shape yet or its key no longer
// matches.
void PhysicsWorld::Impl::syncCollider(ColliderEntry& entry, bool reshaped) {
  Collider& c = *entry.component;
  const bool active = c.isActiveAndEnabled();
  // Nothing about it changed since the last sync (the usual case: a laid piece's road at rest,
  // a car's own parts moving with its compound): there is nothing to tell Bullet.
  if (!reshaped && !membershipDirty && active == entry.active) {
    if (!active && !entry.inWorld && !entry.owner) return;
    if (active && entry.owner) return;
    if (active && entry.inWorld && c.transform().changeCount() == entry.stamp) return;
  }
  if (reshaped) buildShape(entry);
  if (membershipDirty) entry.parentBody = bodyAbove(c.gameObject());

  BodyEntry* compoundOwner = (active && !c.isTrigger()) ? entry.parentBody : nullptr;
  // The body that loses the part and the one that gains it both need a new compound. So does an
  // owner that keeps a reshaped part, as its compound still points at the old shape. syncBody does
  // the rebuilding later in the same sync.
  if (compoundOwner != entry.owner || (reshaped && compoundOwner)) {
    if (entry.owner) entry.owner->rebuild = true;
    if (compoundOwner) compoundOwner->rebuild = true;
    entry.owner = compoundOwner;
  }
  entry.active = active;

  // Made with the shape, while it may still be hidden: a pooled copy shows its items later
  // without building anything.
  if (!entry.object) entry.object = std::make_unique<btCollisionObject>();
  const bool standalone = active && !compoundOwner;
  if (!standalone) {
    removeFromWorld(entry);
    return;
  }
  // Leaving the world first drops the pairs and contacts Bullet made with the old shape; the
  // object is added again at the end.
  if (reshaped || entry.object->getCollisionShape() != entry.shape) {
    removeFromWorld(entry);
    entry.object->setCollisionShape(entry.shape);
    entry.object->setUserPointer(&entry.tag);
    entry.object->setFriction(c.friction());
    entry.object->setRestitution(c.restitution());
    int flags = entry.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger())
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
      flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry.object->setCollisionFlags(flags);
    // Asleep for good: Bullet skips sleeping objects when it refreshes bounds.
    entry.object->forceActivationState(ISLAND_SLEEPING);
    // Stands for a count the transform will not have, so that the pose below is written even if
    // nothing moved.
    entry.stamp = ~std::uint64_t{0};
  }
  entry.tag.collider = &entry;
  // A trigger names the body above it though it is not in the compound; OwnerFilter and the
  // queries' `ignore` rely on this.
  entry.tag.body = entry.parentBody;
  entry.tag.trigger = c.isTrigger();

  const std::uint64_t stamp = c.transform().changeCount();
  if (stamp != entry.stamp) {
    const Transform& t = c.transform();
    const Quat rotation = t.rotation();
    const btTransform pose = toBt(t.position() + rotation * entry.offset, rotation);
    // A sphere turned about its centre (a spinning coin) covers the same space: its bounds in
    // the broadphase stand.
    const bool sameBounds = entry.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                            pose.getOrigin() == entry.object->getWorldTransform().getOrigin();
    entry.object->setWorldTransform(pose);
    entry.stamp = stamp;
    hold(entry);
    if (entry.inWorld && !sameBounds) dynamics->updateSingleAabb(entry.object.get());
  }
  if (!entry.inWorld) {
    // Both kinds accept only bodies, so scenery and triggers form no pairs among themselves.
    const int group = c.isTrigger() ? kGroupTrigger : kGroupStatic;
    dynamics->addCollisionObject(entry.object.get(), group, kGroupBody);
    entry.inWorld = true;
  }
}

// Replaces the body and its compound with new ones made from the colliders that name it as owner.
// Velocity is carried over, and a body that was in the world is put back. The settings are marked
// changed because damping, axis locks and gravity went with the old btRigidBody.
void PhysicsWorld::Impl::rebuildCompound(BodyEntry& entry) {
  const bool wasInWorld = entry.inWorld;
  removeFromWorld(entry);
  RigidBody& rb = *entry.component;
  entry.members.clear();
  for (auto& c : colliders)
    if (c->owner == &entry) entry.members.push_back(c.get());

  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(entry.members.size()));
  const Vec3 com = rb.centerOfMass() * rb.transform().lossyScale();
  // Members and the compound's children are filled in the same order, which lets a query turn a
  // child index into a collider.
  for (ColliderEntry* m : entry.members) {
    const LocalPose rel = poseRelativeTo(m->component->transform(), rb.transform());
    // Child poses count from the centre of mass, where the Bullet frame sits: a part 1 above the
    // body's origin, with the centre of mass 0.25 above it, goes in at 0.75.
    m->childPose = toBt(rel.position + rel.rotation * m->offset - com, rel.rotation);
    compound->addChildShape(m->childPose, m->shape);
  }

  // Bullet reads a mass of 0 as immovable, so a dynamic body is given at least a little.
  const float mass = std::max(rb.mass(), 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!rb.isKinematic()) {
    // With no parts there is no shape to take inertia from, and zero inertia would mean a body
    // that cannot be turned.
    if (entry.members.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else
      compound->calculateLocalInertia(mass, inertia);
  }

  btVector3 linear(0, 0, 0), angular(0, 0, 0);
  // Before the first build there is no Bullet body to ask, so the component's own velocities are
  // used.
  if (entry.body) {
    linear = entry.body->getLinearVelocity();
    angular = entry.body->getAngularVelocity();
  } else {
    linear = toBt(rb.velocity());
    angular = toBt(rb.angularVelocity());
  }
  btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic() ? 0.0f : mass, nullptr,
                                                compound.get(), inertia);
  info.m_startWorldTransform = bodyFrame(rb);
  // A Bullet body has one friction and one restitution for all its parts, so the first member's
  // stand for the whole.
  info.m_friction = entry.members.empty() ? 0.5f : entry.members.front()->component->friction();
  info.m_restitution =
      entry.members.empty() ? 0.0f : entry.members.front()->component->restitution();
  // The old body is freed here, before the compound it points at is replaced on the next line.
  entry.body = std::make_unique<btRigidBody>(info);
  entry.compound = std::move(compound);
  entry.body->setUserPointer(&entry.tag);
  entry.tag.body = &entry;
  entry.tag.collider = nullptr;
  // Cars must never fall asleep at rest: a sleeping chassis ignores its wheels.
  entry.body->setActivationState(DISABLE_DEACTIVATION);
  if (rb.isKinematic()) {
    entry.body->setCollisionFlags(entry.body->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    entry.body->setLinearVelocity(linear);
    entry.body->setAngularVelocity(angular);
  }
  entry.stamp = rb.transform().changeCount();
  entry.rebuild = false;
  entry.settingsChanged = true;
  entry.inWorld = false;
  if (wasInWorld) {
    dynamics->addRigidBody(entry.body.get(), kGroupBody, kGroupStatic | kGroupBody | kGroupTrigger);
    entry.inWorld = true;
  }
}

void PhysicsWorld::Impl::applySettings(BodyEntry& entry) {
  RigidBody& rb = *entry.component;
  btRigidBody& body = *entry.body;
  if (!rb.isKinematic()) {
    const float mass = std::max(rb.mass(), 1e-4f);
    btVector3 inertia(1, 1, 1);
    if (entry.members.empty())
      inertia *= 0.1f * mass;
    else
      entry.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
  }
  // Drag is a fraction of velocity lost per second, as Bullet's damping is.
  body.setDamping(std::clamp(rb.drag(), 0.0f, 1.0f), std::clamp(rb.angularDrag(), 0.0f, 1.0f));
  const std::uint32_t f = rb.constraints();
  // A factor of 0 takes away the effect of forces and impulses along that axis, and 1 leaves it
  // whole.
  body.setLinearFactor(btVector3(f & kFreezePositionX ? 0 : 1, f & kFreezePositionY ? 0 : 1,
                                 f & kFreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(f & kFreezeRotationX ? 0 : 1, f & kFreezeRotationY ? 0 : 1,
                                  f & kFreezeRotationZ ? 0 : 1));
  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(dynamics->getGravity());
  } else {
    // The flag is needed besides the zero: without it Bullet would give the body the world's
    // gravity again when it is added or when the world's gravity changes.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  entry.stuckToRoad = false;
  entry.settingsChanged = false;
}

// The order is fixed: a rebuild makes the Bullet body and asks for its settings, the settings
// follow, and only then is the body placed and added. A hidden body is still built, so showing it
// later only has to place and add it.
void PhysicsWorld::Impl::syncBody(BodyEntry& entry) {
  RigidBody& rb = *entry.component;
  const bool active = rb.gameObject().activeInHierarchy();
  if (entry.rebuild || !entry.body) rebuildCompound(entry);
  if (entry.settingsChanged) applySettings(entry);
  entry.active = active;
  if (!active) {
    removeFromWorld(entry);
    return;
  }
  const std::uint64_t stamp = rb.transform().changeCount();
  if (!entry.inWorld || stamp != entry.stamp) {
    // Game code placed the body: take its pose as it stands and keep its velocity.
    const btTransform frame = bodyFrame(rb);
    entry.body->setWorldTransform(frame);
    entry.body->setInterpolationWorldTransform(frame);
    entry.stamp = stamp;
    // Handed on by writeBack with the pose of the coming step, then cleared.
    entry.jumped = true;
    if (entry.inWorld) dynamics->updateSingleAabb(entry.body.get());
  }
  if (!entry.inWorld) {
    dynamics->addRigidBody(entry.body.get(), kGroupBody, kGroupStatic | kGroupBody | kGroupTrigger);
    if (rb.useGravity() && !entry.stuckToRoad) entry.body->setGravity(dynamics->getGravity());
    entry.inWorld = true;
  }
  // Forces gathered since the last sync are handed over once the body is in the world, and Bullet
  // clears them after the step. An inactive body has returned above, so it keeps what is pending.
  if (entry.pendingForce != Vec3(0.0f) || entry.pendingTorque != Vec3(0.0f)) {
    entry.body->applyCentralForce(toBt(entry.pendingForce));
    entry.body->applyTorque(toBt(entry.pendingTorque));
    entry.pendingForce = Vec3(0.0f);
    entry.pendingTorque = Vec3(0.0f);
  }
}

// Looks at as few colliders as it can: only the listed ones if the hierarchy is unchanged, the
// shown and formerly awake ones if it changed, and all of them if membership is dirty or there is
// no world. Bodies come after colliders, which decide what compounds need rebuilding, and wheels
// after bodies, as a wheel counts only if its body is in the world. Old shapes go last, when
// nothing points at them.
void PhysicsWorld::Impl::sync(World* world) {
  ++syncs;
  awakeNext.clear();
  // Visits each collider once a sync and keeps those left active, in the simulation or in a
  // body's compound for the next.
  auto visit = [this](ColliderEntry& e) {
    if (e.syncedAt == syncs) return;
    e.syncedAt = syncs;
    syncCollider(e, !e.shape || !keyMatches(e));
    if (e.active || e.inWorld || e.owner) awakeNext.push_back(&e);
  };
  if (world && !membershipDirty && world->hierarchyVersion() == syncedVersion) {
    // Nothing was shown, hidden, enabled, disabled, created or destroyed since the last step:
    // the awake colliders are the active ones, and of those only the ones whose settings
    // changed or whose transform moved need a look, in the order a walk of them would take.
    // Those left unread tell of no move, so they are looked at here and listed if they moved.
    std::erase_if(unread, [this](ColliderEntry* e) {
      if (standsAsHeld(*e)) return false;
      e->unread = false;
      listChanged(*e);
      return true;
    });
    std::sort(changed.begin(), changed.end(), [](const ColliderEntry* a, const ColliderEntry* b) {
      return a->awakeAt < b->awakeAt;
    });
    for (ColliderEntry* e : changed) {
      e->listed = false;
      // One not active is looked at again when it is shown or enabled, which a walk follows.
      if (e->awakeAt >= awake.size() || awake[e->awakeAt] != e) continue;
      // The transform reported a change, but nothing Bullet needs has changed: a sphere spinning
      // about its centre, or a part carried along by its body. Its own world pose is left unread,
      // and the entry waits in `unread`, to be compared again at each step.
      if (!e->settingsTouched && standsAsHeld(*e)) {
        if (!e->unread) unread.push_back(e);
        e->unread = true;
        continue;
      }
      e->settingsTouched = false;
      const bool reshaped = !keyMatches(*e);
      // A part of a compound needs no sync for a mere move; a fresh record of how it stands is
      // enough. One on its own is synced only if its change count differs from the one Bullet's
      // pose was taken at.
      if (reshaped || (!e->owner && e->transform->changeCount() != e->stamp))
        syncCollider(*e, reshaped);
      else if (e->owner)
        hold(*e);
      if (e->unread) {
        e->unread = false;
        std::erase(unread, e);
      }
    }
    changed.clear();
  } else if (world && !membershipDirty) {
    // In creation order, as the full walk goes; then those hidden since the last step.
    for (Collider& c : world->shown<Collider>())
      if (ColliderEntry* e = c.entry()) visit(*e);
    for (ColliderEntry* e : awake) visit(*e);
    awake.swap(awakeNext);
    forgetChanged();
    forgetUnread();
  } else {
    for (auto& c : colliders) visit(*c);
    // Room in Bullet's memory for every shape to be in its broadphase at once (a proxy and up
    // to two tree nodes each), made now, as shapes come (a scene load), not as pieces are laid.
    const auto shapes = static_cast<long long>(colliders.size() + bodies.size());
    reserveBulletObjects<btDbvtProxy>(shapes);
    reserveBulletObjects<btDbvtNode>(2 * shapes);
    keepSpareBulletBlocks(2048, 64);
    // And room in the lists a step fills, so that a step never grows them.
    for (auto* list : {&awake, &awakeNext}) list->reserve(colliders.size());
    for (auto* list : {&overlaps, &overlapsNow}) list->reserve(colliders.size());
    triggerEvents.reserve(2 * colliders.size());
    changed.reserve(colliders.size());
    unread.reserve(colliders.size());
    wheelBuffers.ground.reserve(colliders.size());
    awake.swap(awakeNext);
    forgetChanged();
    forgetUnread();
  }
  for (auto& b : bodies) {
    syncBody(*b);
    b->wheels.clear();
  }
  // Without a world there is no version to remember; this value makes the next sync with a world
  // walk the shown colliders again.
  const std::uint64_t version = world ? world->hierarchyVersion() : ~std::uint64_t{0};
  syncedVersion = version;
  // Finding a wheel's body means climbing the hierarchy, so the pairs are kept until it changes.
  // The lists on the bodies are filled at each sync, as wheels and bodies may be switched on and
  // off.
  if (membershipDirty || !world || version != wheelChassisVersion) {
    wheelChassis.clear();
    for (WheelCollider* w : wheels) wheelChassis.emplace_back(w, bodyAbove(w->gameObject()));
    wheelChassisVersion = version;
  }
  for (const auto& [w, body] : wheelChassis)
    if (body && body->inWorld && w->isActiveAndEnabled()) body->wheels.push_back(w);
  membershipDirty = false;
  retiredShapes.clear();
}

// The flag keeps an entry in the list once however often it moves, so the room reserved in sync
// for one entry per collider is enough.
void PhysicsWorld::Impl::listChanged(ColliderEntry& entry) {
  if (entry.listed) return;
  entry.listed = true;
  changed.push_back(&entry);
}

void PhysicsWorld::Impl::forgetChanged() {
  // A walk has just looked at every collider that matters.
  for (ColliderEntry* e : changed) e->listed = false;
  changed.clear();
  // Numbers the entries by their place in `awake`, which sync sorts by and checks against, so this
  // must run after the new list has been swapped in.
  for (std::size_t i = 0; i < awake.size(); ++i) awake[i]->awakeAt = i;
}

// Tells whether Bullet's picture still holds, judged from the local values and the parent alone. A
// false answer only costs a closer look, so whatever cannot be settled this way is false.
bool PhysicsWorld::Impl::standsAsHeld(const ColliderEntry& e) const {
  const Transform& t = *e.transform;
  if (t.parent() != e.heldParent || t.localScale() != e.heldScale) return false;
  // A compound part's pose in its body is fixed when the body is built; its scale is the
  // parent's times its own.
  if (e.owner) return !t.parent() || t.parent()->lossyScale() == e.heldParentScale;
  // Rotation is not compared, which is why only a sphere without an offset passes: turning it
  // moves nothing, while turning a box would.
  return e.inWorld && e.offset == Vec3(0.0f) && e.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
         t.localPosition() == e.heldPosition &&
         (!t.parent() || t.parent()->changeCount() == e.heldParentStamp);
}

void PhysicsWorld::Impl::hold(ColliderEntry& e) const {
  const Transform& t = *e.transform;
  e.heldParent = t.parent();
  e.heldPosition = t.localPosition();
  e.heldScale = t.localScale();
  e.heldParentStamp = t.parent() ? t.parent()->changeCount() : 0;
  e.heldParentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1.0f);
}

void PhysicsWorld::Impl::forgetUnread() {
  // A walk has just read every awake collider's transform, which then tells of changes again.
  for (ColliderEntry* e : unread) e->unread = false;
  unread.clear();
}

// A transform knows one watcher, so the colliders on one object form a chain and each passes the
// news to the next.
void physics::ColliderEntry::moved() {
  physics->listChanged(*this);
  if (sameObject) sameObject->moved();
}

// Called through preTick. The wheel lists hold just what the last sync put there. Kinematic bodies
// are left out, as forces do not move them.
void PhysicsWorld::Impl::runWheels(float step) {
  for (auto& b : bodies)
    if (b->inWorld && !b->wheels.empty() && !b->component->isKinematic())
      stepWheels(*dynamics, *b, step, wheelBuffers);
}

// Undoes the shift made by bodyFrame: with the frame at height 0.5 and a centre of mass 0.5 below
// the origin, an upright body goes back to height 1. A kinematic body is moved by its transform,
// so its pose is only recorded.
void PhysicsWorld::Impl::writeBack() {
  for (auto& b : bodies) {
    if (!b->inWorld) continue;
    RigidBody& rb = *b->component;
    Transform& t = rb.transform();
    RigidBody::Pose pose;
    if (rb.isKinematic()) {
      pose.position = t.position();
      pose.rotation = t.rotation();
    } else {
      const btTransform& frame = b->body->getWorldTransform();
      pose.rotation = glm::normalize(toQuat(frame.getRotation()));
      pose.position =
          toVec(frame.getOrigin()) - pose.rotation * (rb.centerOfMass() * t.lossyScale());
      t.setPositionAndRotation(pose.position, pose.rotation);
    }
    // Read after the transform was written, so that syncBody does not take the simulation's own
    // move for one made by game code.
    b->stamp = t.changeCount();
    rb.recordStepPose(pose, b->stamp, b->jumped);
    b->jumped = false;
  }
}

// Lists the trigger and body pairs that touch now and compares them with the last step's, sending
// an event for each difference. Pairs are kept as handles because either object may be gone when
// its event is due, even through the handler of an earlier event.
void PhysicsWorld::Impl::dispatchTriggers(World& world) {
  std::vector<std::pair<Handle, Handle>>& now = overlapsNow;
  now.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const ObjectTag* a = tagOf(m->getBody0());
    const ObjectTag* b = tagOf(m->getBody1());
    if (!a || !b || a->trigger == b->trigger) continue;
    const ObjectTag* volume = a->trigger ? a : b;
    const ObjectTag* other = a->trigger ? b : a;
    if (!other->body || !volume->collider) continue;
    bool touching = false;
    // Bullet can keep a manifold for shapes that are only near each other, so a point counts as
    // touching only if its distance is 0 or less.
    for (int p = 0; p < m->getNumContacts() && !touching; ++p)
      touching = m->getContactPoint(p).getDistance() <= 0.0f;
    if (!touching) continue;
    now.emplace_back(volume->collider->component->gameObject().handle(),
                     other->body->component->gameObject().handle());
  }
  // Several parts of one body in a volume, or several triggers on one object, give the same pair
  // more than once; it must lead to one event. The comparison below needs both lists sorted.
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  std::vector<TriggerEvent>& events = triggerEvents;
  events.clear();
  std::size_t i = 0, j = 0;
  // Walks both lists together: a pair only in the new one has entered, a pair only in the old one
  // has left, and a pair in both is passed over. With A and C before and A and B now, A is
  // skipped, B enters and C leaves.
  while (i < now.size() || j < overlaps.size()) {
    if (j == overlaps.size() || (i < now.size() && now[i] < overlaps[j])) {
      events.push_back({now[i].first, now[i].second, true});
      ++i;
    } else if (i == now.size() || overlaps[j] < now[i]) {
      events.push_back({overlaps[j].first, overlaps[j].second, false});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  // Done before any handler runs, so the next step compares with this one's contacts; the old
  // list's memory is used again.
  overlaps.swap(now);

  const auto& table = *world.handleTable();
  for (const TriggerEvent& e : events) {
    auto* volume = dynamic_cast<GameObject*>(table.get(e.volume));
    auto* body = dynamic_cast<GameObject*>(table.get(e.body));
    // A pair that ends because one side was hidden or destroyed ends without a word.
    if (!volume || !body || volume->isDestroying() || body->isDestroying()) continue;
    if (!volume->activeInHierarchy() || !body->activeInHierarchy()) continue;
    world.dispatchTrigger(*volume, *body, e.entered);
  }
}

// The comma runs useBulletMemory before Impl makes the first Bullet objects.
PhysicsWorld::PhysicsWorld() : impl_((physics::useBulletMemory(), std::make_unique<Impl>())) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return physics::toVec(impl_->dynamics->getGravity()); }

void PhysicsWorld::setGravity(const Vec3& gravity) {
  impl_->dynamics->setGravity(physics::toBt(gravity));
  // Each Bullet body keeps a gravity of its own, so all are marked to take the new value at the
  // next sync.
  for (auto& b : impl_->bodies) b->settingsChanged = true;
}

void PhysicsWorld::physicsStep(World& world, float step) {
  impl_->stepLength = step;
  impl_->sync(&world);
  {
    // Bullet's whole step as a profiler sees it; our wheels show as a zone inside it.
    BT_PROFILE("stepSimulation");
    // A maximum of 0 substeps makes Bullet take the given step whole, without splitting it or
    // saving up time, so the wheels run once for it.
    impl_->dynamics->stepSimulation(step, 0, step);
  }
  // Comes before the triggers so that their handlers find the transforms where the step left them.
  impl_->writeBack();
  impl_->dispatchTriggers(world);
}

std::size_t PhysicsWorld::bodyCount() const {
  return static_cast<std::size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                                [](const auto& b) { return b->inWorld; }));
}

// Parts of a compound are not counted, as they have no object of their own in the world.
std::size_t PhysicsWorld::colliderCount() const {
  return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                                                [](const auto& c) { return c->inWorld; }));
}

void PhysicsWorld::add(RigidBody& body) {
  if (impl_->bodyByObject.count(&body.gameObject())) return;  // one body per object
  auto entry = std::make_unique<physics::BodyEntry>();
  entry->component = &body;
  body.attachEntry(entry.get());
  impl_->bodyByObject[&body.gameObject()] = entry.get();
  impl_->bodies.push_back(std::move(entry));
  impl_->membershipDirty = true;
}

void PhysicsWorld::remove(RigidBody& body) {
  auto& list = impl_->bodies;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->component == &body; });
  if (it == list.end()) return;
  physics::BodyEntry& entry = **it;
  impl_->removeFromWorld(entry);
  // Colliders point at the body's entry in three places, and all are cleared before it is freed.
  // The next sync finds each collider its new place.
  for (auto& c : impl_->colliders) {
    if (c->owner == &entry) c->owner = nullptr;
    if (c->parentBody == &entry) c->parentBody = nullptr;
    if (c->tag.body == &entry) c->tag.body = nullptr;
  }
  impl_->bodyByObject.erase(&body.gameObject());
  body.attachEntry(nullptr);
  list.erase(it);
  impl_->membershipDirty = true;
}

void PhysicsWorld::add(Collider& collider) {
  auto entry = std::make_unique<physics::ColliderEntry>();
  entry->physics = impl_.get();
  entry->component = &collider;
  entry->transform = &collider.transform();
  // The new entry goes to the head of the object's chain of watchers, and the former head becomes
  // its next.
  entry->sameObject = static_cast<physics::ColliderEntry*>(entry->transform->watch());
  entry->transform->setWatch(entry.get());
  collider.attachEntry(entry.get());
  impl_->colliders.push_back(std::move(entry));
  impl_->membershipDirty = true;
}

void PhysicsWorld::remove(Collider& collider) {
  auto& list = impl_->colliders;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const auto& e) { return e->component == &collider; });
  if (it == list.end()) return;
  impl_->removeFromWorld(**it);
  if ((*it)->owner) (*it)->owner->rebuild = true;
  // The body keeps pointing at this shape until its rebuild: take it out of the compound now.
  if (physics::BodyEntry* owner = (*it)->owner) {
    auto& members = owner->members;
    members.erase(std::remove(members.begin(), members.end(), it->get()), members.end());
    if (owner->compound) {
      owner->compound->removeChildShape((*it)->shape);
      if (owner->inWorld) impl_->dynamics->updateSingleAabb(owner->body.get());
    }
  }
  // These lists hold bare pointers, so the entry must leave them before it is freed. The places
  // this shifts in `awake` are numbered again by the full walk that follows a change of
  // membership.
  std::erase(impl_->awake, it->get());
  std::erase(impl_->changed, it->get());
  std::erase(impl_->unread, it->get());
  // Out of the transform's watchers.
  physics::ColliderEntry* gone = it->get();
  // If the entry heads the chain, the transform is given the next one; otherwise the entry before
  // it is linked past it.
  if (gone->transform->watch() == gone) {
    gone->transform->setWatch(gone->sameObject);
  } else {
    auto* e = static_cast<physics::ColliderEntry*>(gone->transform->watch());
    while (e && e->sameObject != gone) e = e->sameObject;
    if (e) e->sameObject = gone->sameObject;
  }
  collider.attachEntry(nullptr);
  list.erase(it);
  impl_->membershipDirty = true;
}

void PhysicsWorld::add(WheelCollider& wheel) {
  impl_->wheels.push_back(&wheel);
  impl_->membershipDirty = true;
}

void PhysicsWorld::remove(WheelCollider& wheel) {
  auto& list = impl_->wheels;
  list.erase(std::remove(list.begin(), list.end(), &wheel), list.end());
  // The bodies' lists are cleared at once, so that no pointer to the wheel is left for runWheels.
  for (auto& b : impl_->bodies) {
    auto& w = b->wheels;
    w.erase(std::remove(w.begin(), w.end(), &wheel), w.end());
  }
  impl_->membershipDirty = true;
}

// The mark makes sync compare the key even if the collider has not moved; without it a new radius
// on a resting sphere would be passed over. A collider that has no entry is ignored.
void PhysicsWorld::colliderChanged(Collider& collider) {
  if (!collider.entry()) return;
  collider.entry()->settingsTouched = true;
  impl_->listChanged(*collider.entry());
}

// Only leaves a mark, so several settings changed between two steps are applied together, once.
void PhysicsWorld::bodyChanged(RigidBody& body) {
  if (body.entry()) body.entry()->settingsChanged = true;
}

}  // namespace sb
