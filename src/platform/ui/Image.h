#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace sb {

// A rectangle in a colour, optionally showing a sprite tinted by that colour. With
// `touchTarget` on it takes presses (for the buttons and listeners on its object); off, presses
// go through it to whatever lies beneath. An image turns with its object's rotation about z
// (counter-clockwise on screen), though it keeps its rectangle for touches.
class Image : public Widget {
 public:
  using ListKind = Image;
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::shared_ptr<const Sprite> sprite;
  bool touchTarget = true;
};

}  // namespace sb
