#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Widget.h"

namespace sb {

// A text widget: a line (or lines split at '\n') of text in one colour, placed in its rectangle.
class Text : public Widget {
 public:
  using ListKind = Text;
  std::string text;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float fontSize = 32.0f;  // reference pixels
  Anchor alignment = Anchor::MiddleCenter;
  bool bold = false;  // the bold face, for figures that must read at a glance
};

}  // namespace sb
