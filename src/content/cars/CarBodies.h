#pragma once

#include <array>
#include <memory>

#include "content/cars/Cars.h"
#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace content {

// What a car looks like, in its Body object's frame (the middle of the wheelbase, at the
// chassis' centre height): one mesh per colour, and where its lamps sit. Only the look: the
// car's colliders, mass and wheel mounts come from elsewhere and never from here.
struct CarBody {
  // Any but the paint, trim and glass may be missing.
  std::shared_ptr<const sb::Mesh> paint, accent, trim, glass, bright, glow;
  sb::Vec4 accentColor{1.0f}, glowColor{0.0f};
  sb::Vec4 trimColor{0.09f, 0.09f, 0.11f, 1.0f};
  sb::Vec4 glassColor{0.07f, 0.09f, 0.13f, 1.0f};
  sb::Vec4 brightColor{0.78f, 0.79f, 0.8f, 1.0f};  // chrome and unlit lenses
  sb::Vec4 rimColor{0.75f, 0.76f, 0.8f, 1.0f};
  sb::Vec3 headLamp{0.0f};  // the right head lamp's centre; the left one mirrors it
  sb::Vec3 tailLamp{0.0f};  // the right tail lamp's centre
  sb::Vec3 headLampSize{0.26f, 0.09f, 0.05f};
  sb::Vec3 tailLampSize{0.24f, 0.08f, 0.05f};
};

// The chassis measures a body is built to.
struct BodySize {
  float width, rearAxleZ, frontAxleZ;
};

// Built once per car, to its chassis' `size`.
const CarBody& carBody(int index, const BodySize& size);
// Builds every car's body on a thread of its own (the next carBody call waits for it): a launch
// starts it before its window opens, which takes far longer, and the scene build finds all 21
// made instead of spending the most of its time on them.
void buildCarBodiesAhead(const std::array<BodySize, kCarCount>& sizes);

// Shared by every car: a tyre and a rim of `radius`, their axle along y.
const std::shared_ptr<const sb::Mesh>& tyreShape(float radius);
const std::shared_ptr<const sb::Mesh>& rimShape(float radius);

}  // namespace content
