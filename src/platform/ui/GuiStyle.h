#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sb {

// How an immediate-mode label draws its text: where in its rectangle, how big in pixels (not
// scaled with the screen), in what colour.
struct GuiStyle {
  Anchor alignment = Anchor::UpperLeft;
  int fontSize = 14;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace sb
