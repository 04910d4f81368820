#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

// A perspective camera looking along its object's forward axis. The renderer draws through the
// camera tagged "MainCamera" if one is shown, otherwise through the first shown camera.
class Camera : public Component {
 public:
  using ListKind = Camera;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Added to the camera's position for drawing only, so a shake never moves what follows it.
  Vec3 shake{0.0f};
};

}  // namespace sb
