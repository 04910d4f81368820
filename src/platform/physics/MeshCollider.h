#pragma once

#include <memory>
#include <utility>

#include "platform/core/Mesh.h"
#include "platform/physics/Collider.h"

namespace sb {

// A triangle mesh for road surfaces and scenery. Copies of a template that share one Mesh also
// share its collision tree, so laying a new road piece costs no rebuild.
class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(Kind::Mesh) {}
  explicit MeshCollider(std::shared_ptr<const Mesh> triangles, bool trigger = false)
      : Collider(Kind::Mesh), mesh(std::move(triangles)) {
    isTrigger = trigger;
  }

  std::shared_ptr<const Mesh> mesh;
};

}  // namespace sb
