#pragma once

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

// The root of a tree of widgets covering the whole screen. Everything under it is measured in
// reference pixels, scaled by whichever of width / referenceWidth and height / referenceHeight
// is smaller: the reference screen always fits inside the real one, so a layout made for it
// stays on screen in landscape, at 4:3 and in portrait alike, and the longer side gains room.
class Canvas : public Component {
 public:
  using ListKind = Canvas;
  float referenceWidth = 1280.0f;
  float referenceHeight = 720.0f;
  float scaleFor(Vec2 screen) const {
    return std::min(screen.x / referenceWidth, screen.y / referenceHeight);
  }
  int sortOrder = 0;  // higher canvases draw on top and take touches first
};

}  // namespace sb
