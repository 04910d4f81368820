#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

// A perspective camera looking along its object's forward axis. The renderer draws through the
// camera tagged "MainCamera" if one is shown, otherwise through the first shown camera.
class Camera : public Component {
 public:
  using ListKind = Camera;
  float fieldOfView = 60.0f;  // vertical, degrees, on a screen referenceAspect wide or wider
  // A narrower screen (4:3, a phone held upright) opens the vertical view, up to widestView, so
  // that it still sees about as much across as the reference screen does.
  float referenceAspect = 16.0f / 9.0f;
  float widestView = 100.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Added to the camera's position for drawing only, so a shake never moves what follows it.
  Vec3 shake{0.0f};
};

// The vertical field of view, in degrees, that a camera draws with on a screen of `aspect`
// (width over height).
inline float verticalFieldOfView(float fieldOfView, float referenceAspect, float widestView,
                                 float aspect) {
  if (aspect <= 0.0f || aspect >= referenceAspect) return fieldOfView;
  const float halfTan = std::tan(glm::radians(fieldOfView) * 0.5f) * referenceAspect / aspect;
  return std::min(widestView, glm::degrees(2.0f * std::atan(halfTan)));
}

}  // namespace sb
