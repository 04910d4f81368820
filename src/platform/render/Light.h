#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

enum class LightType {
  // Shines along its object's forward axis everywhere, like the sun: only its rotation matters.
  // The brightest shown directional light lights the scene.
  Directional,
  // A cone from its object's position along its forward axis, fading out towards `range`:
  // headlights and lamps. Every shown spot light adds its light (the brightest few are drawn).
  Spot
};

class Light : public Component {
 public:
  using ListKind = Light;
  LightType type = LightType::Directional;
  float intensity = 1.0f;
  Vec3 color{1.0f, 1.0f, 1.0f};
  // Spot lights only: the reach in scene units and the cone's full opening in degrees.
  float range = 10.0f;
  float spotAngle = 30.0f;
};

}  // namespace sb
