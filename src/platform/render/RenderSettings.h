#pragma once

#include "platform/core/Math.h"

namespace sb {

// The scene-wide look: the light that reaches every face, the sky, and the fog that hides where
// the road is still being laid.
struct RenderSettings {
  Vec3 ambientColor{0.35f, 0.38f, 0.45f};
  // Overhead; with fog on the sky fades from the fog's colour at the horizon up to it.
  Vec3 backgroundColor{0.55f, 0.70f, 0.85f};
  bool shadows = true;  // the directional light casts them
  bool fog = true;
  Vec3 fogColor{0.55f, 0.70f, 0.85f};
  float fogStart = 40.0f;
  float fogEnd = 160.0f;
};

}  // namespace sb
