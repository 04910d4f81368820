#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sb {

// Lays the shown children out in rows of `columns` cells, left to right and top to bottom, in
// reference pixels; their own RectLayouts are ignored.
class GridLayout : public Component {
 public:
  using ListKind = GridLayout;
  int columns = 3;
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{10.0f, 10.0f};
  Vec2 padding{0.0f, 0.0f};
};

}  // namespace sb
