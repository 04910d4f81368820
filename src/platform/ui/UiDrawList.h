#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace sb {

// What the canvas asks the renderer to draw this frame, back to front, in pixels.
struct UiItem {
  enum class Kind : unsigned char { Quad, Text };
  Kind kind = Kind::Quad;
  Rect rect;
  Rect clip;
  Vec4 color{1.0f};
  std::shared_ptr<const Sprite> sprite;  // quads; none is a plain colour
  float turnDegrees = 0.0f;              // quads: turned counter-clockwise about their centre
  const std::string* text = nullptr;     // texts; owned by the widget or by the label list
  float pixelSize = 0.0f;
  Anchor alignment = Anchor::MiddleCenter;
  bool bold = false;  // texts: in the bold face
};

// The last item that hides the whole screen (a plain, opaque, unturned quad over all of it, as a
// scene's fade-in veil starts out), or `items.size()` when none does: nothing under it shows, the
// 3-D world included.
std::size_t lastCoveringItem(const std::vector<UiItem>& items, Vec2 screen);

}  // namespace sb
