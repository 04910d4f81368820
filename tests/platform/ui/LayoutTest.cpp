#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/VerticalList.h"

namespace {

using sb::Rect;
using sb::Vec2;

struct LayoutFixture : ::testing::Test {
  sbtest::TestWorld t;
  sb::GameObject* canvas = nullptr;
  void SetUp() override {
    canvas = &t.world.createObject("Canvas");
    canvas->addComponent<sb::Canvas>().referenceHeight = 720.0f;
  }
  sb::GameObject& widget(const char* name, sb::GameObject& parent, Vec2 anchor, Vec2 pos,
                         Vec2 size) {
    sb::GameObject& o = t.world.createObject(name, &parent);
    o.addComponent<sb::RectLayout>(anchor, pos, size);
    o.addComponent<sb::Image>();
    return o;
  }
  Rect laidOut(sb::Vec2 screen, const sb::GameObject& o) {
    auto* system = t.world.system<sb::CanvasSystem>();
    system->setScreenSize(screen);
    system->layout(t.world);
    return system->rectOf(o);
  }
};

void expectRect(const Rect& r, Vec2 min, Vec2 size, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
  EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

// The scale is the smaller of width / 1280 and height / 720, so the 1280x720 reference layout
// always fits: wider screens scale with their height, taller ones (4:3, portrait) with their width.
TEST_F(LayoutFixture, AnchoredWidgetsKeepTheirCornersAndScaleByTheSmallerRatio) {
  // A pedal pinned to the bottom left, a score pinned to the top centre, a bar stretched along
  // the top, a button pinned to the bottom right.
  sb::GameObject& pedal = widget("Pedal", *canvas, {0, 1}, {20, -20}, {150, 200});
  sb::GameObject& score = widget("Score", *canvas, {0.5f, 0}, {0, 10}, {300, 60});
  sb::GameObject& button = widget("Button", *canvas, {1, 1}, {-10, -10}, {100, 100});
  sb::GameObject& bar = t.world.createObject("Bar", canvas);
  auto& stretch = bar.addComponent<sb::RectLayout>();
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 0};
  stretch.pivot = {0.5f, 0};
  stretch.size = {-40, 50};  // 20 in from each side, 50 tall

  struct Screen {
    Vec2 size;
    float scale;
  };
  for (Screen s : {Screen{{1280, 720}, 1.0f}, Screen{{2400, 1080}, 1.5f}, Screen{{1024, 768}, 0.8f},
                   Screen{{1080, 2400}, 1080.0f / 1280.0f}}) {
    const float k = s.scale;
    const float w = s.size.x, h = s.size.y;
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    expectRect(laidOut(s.size, pedal), {20 * k, h - 20 * k - 200 * k}, {150 * k, 200 * k}, "pedal");
    expectRect(laidOut(s.size, score), {w / 2 - 150 * k, 10 * k}, {300 * k, 60 * k}, "score");
    expectRect(laidOut(s.size, button), {w - 110 * k, h - 110 * k}, {100 * k, 100 * k}, "button");
    expectRect(laidOut(s.size, bar), {20 * k, 0}, {w - 40 * k, 50 * k}, "bar");
  }
}

TEST_F(LayoutFixture, ChildrenArePlacedInTheirParentsRectangle) {
  sb::GameObject& panel = widget("Panel", *canvas, {1, 0}, {-50, 50}, {400, 300});
  sb::GameObject& inner = widget("Inner", panel, {0, 0}, {10, 10}, {100, 40});
  panel.getComponent<sb::RectLayout>()->pivot = {1, 0};
  // Panel: right edge 50 in from the screen's right, top 50 down.
  expectRect(laidOut({1280, 720}, panel), {1280 - 50 - 400, 50}, {400, 300}, "panel");
  expectRect(laidOut({1280, 720}, inner), {1280 - 450 + 10, 60}, {100, 40}, "inner");
}

TEST_F(LayoutFixture, AGridFillsRowsAndAListStacksAndScrolls) {
  sb::GameObject& grid = widget("Grid", *canvas, {0, 0}, {0, 0}, {400, 400});
  auto& g = grid.addComponent<sb::GridLayout>();
  g.columns = 2;
  g.cellSize = {100, 50};
  g.spacing = {10, 5};
  sb::GameObject* cells[3];
  for (auto*& c : cells) c = &widget("Cell", grid, {0, 0}, {0, 0}, {1, 1});
  cells[1]->setActive(false);  // hidden children leave no hole
  expectRect(laidOut({1280, 720}, *cells[2]), {110, 0}, {100, 50}, "second shown cell");

  sb::GameObject& list = widget("List", *canvas, {0, 0}, {0, 0}, {300, 200});
  list.getComponent<sb::RectLayout>()->pivot = {0, 0};
  auto& l = list.addComponent<sb::VerticalList>();
  l.spacing = 10;
  sb::GameObject* rows[4];
  for (auto*& r : rows) r = &widget("Row", list, {0, 0}, {0, 0}, {0, 80});
  expectRect(laidOut({1280, 720}, *rows[2]), {0, 180}, {300, 80}, "third row");
  EXPECT_FLOAT_EQ(l.contentHeight(), 4 * 80 + 3 * 10);
  l.scroll = 1000;  // kept within the content: 350 tall in a 200 window
  expectRect(laidOut({1280, 720}, *rows[0]), {0, -150}, {300, 80}, "first row scrolled");
  EXPECT_FLOAT_EQ(l.scroll, 150);
}

}  // namespace
