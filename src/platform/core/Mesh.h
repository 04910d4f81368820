#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sb {

// Triangle geometry built in code, shared by the renderer and by static mesh colliders. Three
// indices a triangle, wound counter-clockwise seen from the front.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
  // How the renderer shades it: neighbouring faces that meet at less than this angle share their
  // normals (a loop, a banked turn, a tyre reads as one curved surface); sharper edges stay hard
  // (a box, a rock, a car's panels). Zero shades every face flat.
  float smoothAngle = 40.0f;
};

}  // namespace sb
