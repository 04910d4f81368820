#pragma once

#include "platform/core/Math.h"

namespace sb {

class Collider;
class GameObject;
class RigidBody;

// What a ray or sphere cast struck. `object` is the collider's object; `body` the rigid body it
// belongs to, if any.
struct RaycastHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  RigidBody* body = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace sb
