/*
 * Checks which item lastCoveringItem names as the last one to hide all that was drawn before it.
 * List order is paint order, so the answer is an index, and the list's size stands for no such
 * item. The table starts from a plain opaque quad over the screen and spoils one property at a
 * time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/UiDrawList.h"

namespace {

using sb::Rect;
using sb::UiItem;
using sb::Vec2;

UiItem quad(Rect rect, float alpha = 1.0f) {
  UiItem item;
  item.rect = rect;
  // The clip follows the rect, so a quad that covers the screen is not cut short unless a case
  // changes its clip.
  item.clip = rect;
  item.color = {0.1f, 0.2f, 0.3f, alpha};
  return item;
}

TEST(UiDrawList, OnlyAPlainOpaqueQuadOverTheWholeScreenHidesWhatIsUnderIt) {
  const Vec2 screen(320, 240);
  const Rect whole{{0, 0}, screen}, beyond{{-10, -10}, {400, 300}};
  struct Case {
    const char* what;
    std::vector<UiItem> items;
    std::size_t want;  // 2 (the size of every list here) for none
  };
  // Takes the item by value, so each case alters its own copy.
  auto with = [](UiItem item, auto change) {
    change(item);
    return item;
  };
  const UiItem small = quad({{0, 0}, {100, 100}});
  const Case cases[] = {
      {"a veil over a badge", {small, quad(whole)}, 1},
      {"a veil reaching past the edges", {small, quad(beyond)}, 1},
      {"the last of two veils", {quad(whole), quad(whole)}, 1},
      {"a badge over a veil", {quad(whole), small}, 0},
      {"see-through", {small, quad(whole, 0.99f)}, 2},
      {"a sprite may have holes",
       {small, with(quad(whole), [](UiItem& i) { i.sprite = std::make_shared<sb::Sprite>(1, 1); })},
       2},
      {"turned", {small, with(quad(whole), [](UiItem& i) { i.turnDegrees = 1.0f; })}, 2},
      {"clipped to part of the screen",
       {small, with(quad(whole),
                    [](UiItem& i) {
                      // The clip stops at 200 of 240, leaving a strip uncovered although the rect
                      // still spans the screen.
                      i.clip = {{0, 0}, {320, 200}};
                    })},
       2},
      {"a pixel short", {small, quad({{1, 0}, {319, 240}})}, 2},
      {"a text is never a veil",
       {small, with(quad(whole), [](UiItem& i) { i.kind = UiItem::Kind::Text; })},
       2},
  };
  for (const Case& c : cases) EXPECT_EQ(sb::lastCoveringItem(c.items, screen), c.want) << c.what;
}

}  // namespace
