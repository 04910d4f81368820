#pragma once

#include "platform/core/Component.h"

namespace sb {

// Stacks the shown children top to bottom, each as tall as its RectLayout says and as wide as
// the list, and scrolls them inside the list's rectangle by dragging or the mouse wheel.
class VerticalList : public Component {
 public:
  using ListKind = VerticalList;
  float spacing = 8.0f;  // reference pixels
  float padding = 0.0f;
  float scroll = 0.0f;  // reference pixels scrolled from the top; kept within the content

  float contentHeight() const { return contentHeight_; }

 private:
  friend class CanvasSystem;
  float contentHeight_ = 0.0f;
  float viewHeight_ = 0.0f;
  float scale_ = 1.0f;
};

}  // namespace sb
