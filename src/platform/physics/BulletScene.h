#pragma once

// Bullet's side of the physics layer. Only the physics layer's own sources include this header.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundMesh.h"
#include "platform/physics/PhysicsWorld.h"

namespace sb {
class GameObject;
class Transform;
class WheelCollider;
}  // namespace sb

namespace sb::physics {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

// Broadphase groups: statics meet bodies only, triggers meet bodies only.
enum Group : int { kGroupStatic = 1, kGroupBody = 2, kGroupTrigger = 4 };

struct BodyEntry;
struct ColliderEntry;

// What every Bullet collision object of ours points back to.
struct ObjectTag {
  ColliderEntry* collider = nullptr;  // null on a body's own compound object
  BodyEntry* body = nullptr;          // the body it belongs to; null for static shapes
  bool trigger = false;
};

// Everything that decides a collider's Bullet shape; a change rebuilds it.
struct ShapeKey {
  Collider::Kind kind = Collider::Kind::Box;
  Vec3 center{0.0f};
  Vec3 size{0.0f};
  float radius = 0.0f;
  std::vector<Vec3> points;
  const Mesh* mesh = nullptr;
  Vec3 scale{1.0f};
  bool trigger = false;
  float friction = 0.0f;
  float restitution = 0.0f;
  bool operator==(const ShapeKey&) const = default;
};

// One collision tree per mesh and scale, shared by every collider that uses them.
struct MeshShape {
  std::shared_ptr<const Mesh> mesh;
  std::unique_ptr<btTriangleMesh> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  GroundMesh ground;  // the same triangles, as the wheels sweep them
};

// Watching its collider's transform: a move puts it on the physics world's list of colliders
// to look at, with any other collider on the same object.
struct ColliderEntry : TransformWatch {
  void moved() override;

  PhysicsWorld::Impl* physics = nullptr;
  Collider* component = nullptr;
  Transform* transform = nullptr;       // the component's, kept to reach it without the object
  ColliderEntry* sameObject = nullptr;  // the next collider watching the same transform
  bool listed = false;                  // on the list of changed colliders
  std::size_t awakeAt = 0;              // its place in the awake list, while it is there
  ShapeKey key;
  std::unique_ptr<btCollisionShape> ownShape;
  std::shared_ptr<MeshShape> meshShape;
  btCollisionShape* shape = nullptr;
  Vec3 offset{0.0f};  // shape centre in the collider object's frame, scale applied
  std::unique_ptr<btCollisionObject> object;  // static shapes and trigger volumes
  ObjectTag tag;
  BodyEntry* owner = nullptr;       // the body whose compound holds this shape
  btTransform childPose;            // within the owner's compound
  BodyEntry* parentBody = nullptr;  // nearest body at or above the collider's object
  bool active = false;
  bool inWorld = false;
  std::uint64_t stamp = ~std::uint64_t{0};
  // The transform's change count when the key's scale was last found right: while it stands,
  // the scale cannot have changed.
  std::uint64_t scaleStamp = ~std::uint64_t{0};
  std::uint64_t syncedAt = 0;    // the sync that last looked at it
  bool settingsTouched = false;  // listed by a setter, not only by a move
  // The transform's parent and local parts, and the parent's change count and scale, when the
  // pose was last handed to Bullet, the shape built or the key found right. While the parent, the
  // local scale and the parent's scale stand, so does the key; while the local position and the
  // parent's change count stand too, the object can only have turned in place.
  Transform* heldParent = nullptr;
  Vec3 heldPosition{0.0f}, heldScale{1.0f}, heldParentScale{1.0f};
  std::uint64_t heldParentStamp = 0;
  bool unread = false;  // on the physics world's list of colliders left unread
};

struct BodyEntry {
  RigidBody* component = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> members;
  std::vector<WheelCollider*> wheels;  // active wheels on this chassis, creation order
  ObjectTag tag;
  bool active = false;
  bool inWorld = false;
  bool rebuild = true;
  bool settingsChanged = true;
  bool stuckToRoad = false;  // taking gravity along the road's normal (loops)
  bool jumped = true;        // teleported since the last step: no interpolation across it
  std::uint64_t stamp = ~std::uint64_t{0};
  Vec3 pendingForce{0.0f};
  Vec3 pendingTorque{0.0f};
};

// Shared by the broadphase and the wheels' sweeps: a shape never meets the body it belongs to,
// and triggers push nothing.
bool sameOwner(const btCollisionObject* a, const btCollisionObject* b);
inline const ObjectTag* tagOf(const btCollisionObject* object) {
  return static_cast<const ObjectTag*>(object->getUserPointer());
}

// A transform's pose relative to one of its ancestors, composed from the local parts alone so
// that it does not wobble as the ancestor moves.
struct LocalPose {
  Vec3 position{0.0f};
  Quat rotation = kIdentity;
};
LocalPose poseRelativeTo(const Transform& transform, const Transform& ancestor);

// What a wheel's sweep takes for ground: a surface facing the chassis' up closely enough, and
// touched by the tyre's tread rather than its side.
struct GroundCone {
  btVector3 up;
  btScalar minUpDot;
  btVector3 axle;
  btScalar maxAxleDot;
  bool accepts(const btVector3& normal) const {
    return normal.dot(up) >= minUpDot && btFabs(normal.dot(axle)) <= maxAxleDot;
  }
};
// The solid shapes whose bounds meet the box, but the chassis, its own parts and triggers, in a
// repeatable order: what a car's wheels may stand on this step. `ground` keeps its room.
void groundNear(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                const btCollisionObject* chassis, std::vector<const btCollisionObject*>& ground);
// A sphere swept from `from` to `to` against those of `ground` near its path, keeping only
// surfaces the cone takes.
struct SweepResult {
  bool hit = false;
  btScalar fraction = 1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};
  const btCollisionObject* object = nullptr;
};
SweepResult sweepSphere(const std::vector<const btCollisionObject*>& ground, const btVector3& from,
                        const btVector3& to, btScalar radius, const GroundCone& cone);

struct WheelContact;  // one wheel's state within a step; WheelStep.cpp has it

// The lists a physics step works in, kept from step to step so that a running step allocates
// nothing once the cars are known.
struct WheelBuffers {
  WheelBuffers();
  ~WheelBuffers();
  std::vector<btVector3> mountsLocal, mounts;
  std::vector<float> shares;
  std::vector<WheelContact> contacts;
  std::vector<const btCollisionObject*> ground;
};

// Wheels of one chassis; runs inside Bullet's pre-tick.
void stepWheels(btDiscreteDynamicsWorld& world, BodyEntry& body, float step, WheelBuffers& buffers);

}  // namespace sb::physics

namespace sb {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::unique_ptr<btOverlapFilterCallback> filter;
  std::unique_ptr<btEmptyShape> emptyShape;

  // Registration order is simulation order, so that runs repeat bit for bit.
  std::vector<std::unique_ptr<physics::BodyEntry>> bodies;
  std::vector<std::unique_ptr<physics::ColliderEntry>> colliders;
  std::vector<WheelCollider*> wheels;
  std::unordered_map<const GameObject*, physics::BodyEntry*> bodyByObject;
  std::map<std::pair<const Mesh*, std::uint64_t>, std::weak_ptr<physics::MeshShape>> meshCache;
  // Shapes replaced during a sync stay alive until it ends: compounds may still point at them.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
  bool membershipDirty = true;
  float stepLength = 0.02f;
  // The colliders a step's sync looks at besides the shown ones: those it left active, in the
  // simulation or in a body's compound. Hidden ones already out (a pool's idle copies) cost no
  // step anything.
  std::vector<physics::ColliderEntry*> awake;
  std::vector<physics::ColliderEntry*> awakeNext;
  std::uint64_t syncs = 0;
  // Colliders whose settings changed or whose transform moved since the last sync.
  std::vector<physics::ColliderEntry*> changed;
  void listChanged(physics::ColliderEntry& entry);
  void forgetChanged();
  // Colliders moved in no way that Bullet would see, whose transforms are left unread: spheres
  // about their own centre that only turned (a spinning coin), and a body's compound parts, which
  // move with it and whose key only their scale could change. Unread, a transform tells its
  // watcher of no further change, so these are looked at every step instead.
  std::vector<physics::ColliderEntry*> unread;
  bool standsAsHeld(const physics::ColliderEntry& entry) const;
  void hold(physics::ColliderEntry& entry) const;
  void forgetUnread();
  // The world's hierarchy version at the last sync: while it stands, nothing was shown, hidden,
  // enabled or disabled, so the awake colliders are exactly the active ones.
  std::uint64_t syncedVersion = ~std::uint64_t{0};
  // Each wheel with the chassis above it, worked out again only when bodies, colliders or wheels
  // come or go or the scene graph changes shape (the world's hierarchy version).
  std::vector<std::pair<WheelCollider*, physics::BodyEntry*>> wheelChassis;
  std::uint64_t wheelChassisVersion = ~std::uint64_t{0};

  // Overlapping (volume object, body object) pairs after the last step.
  std::vector<std::pair<Handle, Handle>> overlaps;
  physics::WheelBuffers wheelBuffers;
  // Reused every step, so that trigger dispatch allocates nothing once it has warmed up.
  std::vector<std::pair<Handle, Handle>> overlapsNow;
  struct TriggerEvent {
    Handle volume, body;
    bool entered;
  };
  std::vector<TriggerEvent> triggerEvents;

  // Everything, or (given the world, with nothing added or removed since the last sync) the
  // shown colliders and the awake ones only.
  void sync(World* world = nullptr);
  // `reshaped`: its shape is missing or its key no longer matches its settings.
  void syncCollider(physics::ColliderEntry& entry, bool reshaped);
  void syncBody(physics::BodyEntry& entry);
  void rebuildCompound(physics::BodyEntry& entry);
  void applySettings(physics::BodyEntry& entry);
  void writeBack();
  void dispatchTriggers(World& world);
  void runWheels(float step);

  physics::BodyEntry* bodyAbove(const GameObject& object) const;
  bool keyMatches(physics::ColliderEntry& entry) const;
  void buildShape(physics::ColliderEntry& entry);
  void removeFromWorld(physics::ColliderEntry& entry);
  void removeFromWorld(physics::BodyEntry& entry);
};

}  // namespace sb
