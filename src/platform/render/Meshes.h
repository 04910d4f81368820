#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace sb {

// Low-poly shapes built in code. Each call builds a new mesh: keep the result (for instance in a
// function-local static) and hand the same pointer to every copy that draws it.

// A box centred on the origin.
std::shared_ptr<const Mesh> boxMesh(Vec3 size);
// An upright cylinder (along y) centred on the origin.
std::shared_ptr<const Mesh> cylinderMesh(float radius, float height, int sides = 12);
// A wedge rising along +z from height 0 at z = 0 to `height` at z = length, width along x.
std::shared_ptr<const Mesh> rampMesh(float width, float length, float height);

// One cross-section point of a ribbon: its centre, the road's right direction and up direction.
struct RibbonFrame {
  Vec3 center{0.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
};
// A road surface of `width` and `thickness` swept through the frames; loops and banked turns
// come from frames whose up turns with the road.
std::shared_ptr<const Mesh> ribbonMesh(const std::vector<RibbonFrame>& frames, float width,
                                       float thickness);
// Frames of a vertical loop of `radius` starting at the origin heading +z, drifting `sideShift`
// along x over one turn so the road passes beside itself.
std::vector<RibbonFrame> loopFrames(float radius, float sideShift, int segments);
// Frames of a flat turn of `angleDegrees` (positive turns right) and `radius` starting at the
// origin heading +z, banked by up to `bankDegrees` in its middle.
std::vector<RibbonFrame> turnFrames(float radius, float angleDegrees, float bankDegrees,
                                    int segments);

}  // namespace sb
