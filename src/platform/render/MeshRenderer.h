#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace sb {

// Draws a mesh flat-shaded in one colour at its object's pose. Copies of a template share the
// mesh, so a road of a hundred pieces holds one set of vertices per kind of piece.
class MeshRenderer : public Component {
 public:
  using ListKind = MeshRenderer;
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> m, Vec4 c) : mesh(std::move(m)), color(c) {}

  std::shared_ptr<const Mesh> mesh;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // Far scenery never reaches the sun's shadow map; leaving it out saves its draw calls there.
  bool castsShadow = true;
};

}  // namespace sb
