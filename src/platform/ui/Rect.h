#pragma once

#include "platform/core/Math.h"

namespace sb {

// A screen rectangle in drawable pixels, origin at the top left, y growing downwards.
struct Rect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  Rect intersect(const Rect& o) const {
    const Vec2 lo = glm::max(min, o.min);
    const Vec2 hi = glm::min(max(), o.max());
    return {lo, glm::max(hi - lo, Vec2(0.0f))};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a text sits in its rectangle, or where a label is pinned on the screen.
enum class Anchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The fractions (0 to 1) of a rectangle's width and height at which an anchor sits.
inline Vec2 anchorPoint(Anchor a) {
  const int i = static_cast<int>(a);
  return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

}  // namespace sb
