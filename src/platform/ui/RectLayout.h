#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sb {

// Places a canvas object inside its parent's rectangle. Anchors are fractions of the parent
// (0,0 top left, 1,1 bottom right); `position` moves the pivot away from the anchors and `size`
// is added to the span between them, both in reference pixels that the canvas scales to the screen
// (Canvas::scaleFor). Anchors apart stretch with the parent; anchors together keep the size. The
// object's local position (x right, y down, reference pixels) adds to `position`, so animation
// clips of the local position slide widgets.
class RectLayout : public Component {
 public:
  using ListKind = RectLayout;
  RectLayout() = default;
  RectLayout(Vec2 anchor, Vec2 pos, Vec2 sz)
      : anchorMin(anchor), anchorMax(anchor), pivot(anchor), position(pos), size(sz) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0.0f};
  Vec2 size{100.0f, 100.0f};

  // Fills the parent, less `inset` reference pixels on every side.
  void stretch(float inset = 0.0f) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    position = {0.0f, 0.0f};
    size = {-2.0f * inset, -2.0f * inset};
  }

  Rect rect;  // laid out, in pixels

  Rect place(const Rect& parent, float scale) const {
    const Vec2 lo = parent.min + parent.size * anchorMin;
    const Vec2 hi = parent.min + parent.size * anchorMax;
    const Vec2 span = (hi - lo) + size * scale;
    const Vec3 nudge = transform().localPosition();
    const Vec2 pivotAt = lo + (hi - lo) * pivot + (position + Vec2(nudge.x, nudge.y)) * scale;
    return {pivotAt - span * pivot, span};
  }
};

}  // namespace sb
