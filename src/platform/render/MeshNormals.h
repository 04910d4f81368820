#pragma once

#include <vector>

#include "platform/core/Mesh.h"

namespace sb {

// The mesh as the GPU draws it: three vertices a triangle, each six floats (position, normal).
// A corner's normal is the area-weighted mean of the faces round its point that meet the
// corner's own face at less than the mesh's smoothAngle, so curves shade smoothly while creases
// stay sharp. Reuses `out`'s storage.
void shadedVertices(const Mesh& mesh, std::vector<float>& out);

}  // namespace sb
