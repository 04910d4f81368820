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
  MeshCollider() : Collider(Kind::Mesh, false) {}
  explicit MeshCollider(std::shared_ptr<const Mesh> triangles, bool trigger = false)
      : Collider(Kind::Mesh, trigger), mesh_(std::move(triangles)) {}

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { change(mesh_, std::move(mesh)); }

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace sb
