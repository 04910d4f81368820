/*
 * Searches a frame's draw list from its end for the topmost quad that hides everything beneath it.
 */
#include "platform/ui/UiDrawList.h"

namespace sb {

std::size_t lastCoveringItem(const std::vector<UiItem>& items, Vec2 screen) {
  auto covers = [screen](const Rect& r) {
    return r.min.x <= 0.0f && r.min.y <= 0.0f && r.max().x >= screen.x && r.max().y >= screen.y;
  };
  // Testing i before the decrement lets the unsigned index stop after 0; an empty list goes
  // straight to size().
  for (std::size_t i = items.size(); i-- > 0;) {
    const UiItem& item = items[i];
    if (item.kind == UiItem::Kind::Quad && !item.sprite && item.color.a >= 1.0f &&
        item.turnDegrees == 0.0f && covers(item.rect) && covers(item.clip))
      return i;
  }
  return items.size();
}

}  // namespace sb
