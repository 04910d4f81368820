#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

// A directional light shining along its object's forward axis, like the sun: only its rotation
// matters. The brightest shown light lights the scene.
class Light : public Component {
 public:
  float intensity = 1.0f;
  Vec3 color{1.0f, 1.0f, 1.0f};
};

}  // namespace sb
