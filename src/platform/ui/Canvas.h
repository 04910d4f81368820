#pragma once

#include "platform/core/Component.h"

namespace sb {

// The root of a tree of widgets covering the whole screen. Everything under it is measured in
// reference pixels of a screen `referenceHeight` tall, so the HUD keeps its proportions from a
// small phone to a 4K monitor; width follows the aspect.
class Canvas : public Component {
 public:
  using ListKind = Canvas;
  float referenceHeight = 720.0f;
  int sortOrder = 0;  // higher canvases draw on top and take touches first
};

}  // namespace sb
