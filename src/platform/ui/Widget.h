#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace sb {

// Something the canvas draws. Its rectangle is worked out by the canvas layout each frame from
// the RectLayout of its object and of its parents.
class Widget : public Component {
 public:
  Rect rect;  // laid out, in pixels
  Rect clip;  // the part of the screen it may draw on (a scrolling list's window)
};

}  // namespace sb
