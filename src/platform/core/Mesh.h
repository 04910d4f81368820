#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

// Triangle geometry built in code, shared by the renderer (drawn flat-shaded) and by static
// mesh colliders. Three indices a triangle, wound counter-clockwise seen from the front.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
};

}  // namespace sb
