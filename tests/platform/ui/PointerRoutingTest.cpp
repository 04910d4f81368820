/*
 * Presses, slides and releases simulated fingers and keys, and checks which widget reacts. The
 * tests step a frame after a gesture before looking at its result. The number passed with a
 * gesture identifies the finger, so several can be down at once. Button callbacks append to one
 * log in the fixture, and comparing the whole log catches wrong order and extra events as well as
 * lost ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/VerticalList.h"

namespace {

using sb::Vec2;

// Four pedals along the bottom, the HUD's layout, each logging what it hears.
struct Pedals : ::testing::Test {
  sbtest::TestWorld t;
  sb::GameObject* canvas = nullptr;
  std::vector<std::string> log;

  // Has to run before pedal(), which hangs each widget under this canvas.
  void SetUp() override {
    canvas = &t.world.createObject("Canvas");
    canvas->addComponent<sb::Canvas>();
  }
  // The callbacks copy name, since the reference may be to a temporary that is gone by the time a
  // button fires. They also hold this, so the fixture has to outlive the buttons' events.
  sb::GameObject& pedal(const std::string& name, Vec2 anchor, Vec2 pos) {
    sb::GameObject& o = t.world.createObject(name, canvas);
    o.addComponent<sb::RectLayout>(anchor, pos, Vec2(150, 150));
    o.addComponent<sb::Image>();
    auto& b = o.addComponent<sb::Button>();
    b.onPress = [this, name] { log.push_back(name + " down"); };
    b.onRelease = [this, name] { log.push_back(name + " up"); };
    b.onClick = [this, name] { log.push_back(name + " click"); };
    return o;
  }
  // Dereferences the component directly, so the object must carry a Button.
  sb::Button& button(sb::GameObject& o) { return *o.getComponent<sb::Button>(); }
};

TEST_F(Pedals, TwoFingersHoldTwoPedalsEachOnItsOwn) {
  sb::GameObject& gas = pedal("gas", {1, 1}, {-20, -20});
  sb::GameObject& left = pedal("left", {0, 1}, {20, -20});
  t.press(gas, 0);
  t.stepFrames(1);
  t.press(left, 1);
  t.stepFrames(1);
  EXPECT_TRUE(button(gas).pressed());
  EXPECT_TRUE(button(left).pressed());

  t.release(left, 1);  // lifting the steering finger leaves the gas held
  t.stepFrames(1);
  EXPECT_TRUE(button(gas).pressed());
  EXPECT_FALSE(button(left).pressed());
  t.release(gas, 0);
  t.stepFrames(1);
  // For each finger the release is heard before the click, and the click comes only because the
  // finger lifts while still on the pedal.
  EXPECT_EQ(log, (std::vector<std::string>{"gas down", "left down", "left up", "left click",
                                           "gas up", "gas click"}));
}

TEST_F(Pedals, SlidingOffAPedalReleasesItAndSlidingBackDoesNotPressIt) {
  sb::GameObject& brake = pedal("brake", {0, 1}, {20, -20});
  t.press(brake, 3);
  t.stepFrames(1);
  const Vec2 center = t.centerOf(brake);
  // The pedal is 150 wide, 75 to each side of its centre, so a slide of 40 stays on it and one of
  // 400 leaves it.
  t.slide(3, center + Vec2(40, 0));  // still on it
  t.stepFrames(1);
  EXPECT_TRUE(button(brake).pressed());
  t.slide(3, center + Vec2(400, 0));
  t.stepFrames(1);
  EXPECT_FALSE(button(brake).pressed());
  // The finger comes back and lifts over the pedal, yet neither a second down nor a click may be
  // logged.
  t.slide(3, center);
  t.release(3, center);
  t.stepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"brake down", "brake up"}));
}

TEST_F(Pedals, APressOnAWidgetWithoutATouchTargetGoesThroughIt) {
  sb::GameObject& gas = pedal("gas", {0.5f, 0.5f}, {0, 0});
  gas.getComponent<sb::Image>()->touchTarget = false;
  t.press(gas, 0);
  t.stepFrames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(t.world.input().tapped()) << "the tap is seen whatever the finger lands on";

  // With a panel behind it, the press reaches the panel instead.
  t.release(0);
  // It has no RectLayout, yet the press at the middle of the canvas must land on it.
  sb::GameObject& panel = t.world.createObject("Panel", canvas);
  panel.addComponent<sb::Image>();
  auto& back = panel.addComponent<sb::Button>();
  back.onPress = [this] { log.push_back("panel down"); };
  // Children draw in order: put the panel first so the pedal lies over it.
  sb::GameObject& front = pedal("front", {0.5f, 0.5f}, {0, 0});
  front.getComponent<sb::Image>()->touchTarget = false;
  t.stepFrames(1);
  t.press(front, 0);
  t.stepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"panel down"}));
}

TEST_F(Pedals, AHiddenPedalTakesNoPressAndBoundKeysPressLikeAFinger) {
  sb::GameObject& gas = pedal("gas", {1, 1}, {-20, -20});
  gas.addComponent<sb::KeyBinding>(std::initializer_list<sb::Key>{sb::Key::Up, sb::Key::W});
  t.world.input().queueKey(sb::Key::Up, true);
  t.stepFrames(1);
  EXPECT_TRUE(button(gas).pressed());
  t.press(gas, 0);  // a finger on it too: both must let go before it is up
  t.stepFrames(1);
  // The key lets go while finger 0 is still down, so the button has to stay pressed until that
  // finger lifts too.
  t.world.input().queueKey(sb::Key::Up, false);
  t.stepFrames(1);
  EXPECT_TRUE(button(gas).pressed());
  t.release(gas, 0);
  t.stepFrames(1);
  EXPECT_FALSE(button(gas).pressed());

  log.clear();
  // The centre is taken while the pedal is still shown, and the press is then queued at that bare
  // point.
  const Vec2 at = t.centerOf(gas);
  gas.setActive(false);
  t.world.input().queuePointerDown(0, at);
  t.stepFrames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(Pedals, DraggingAListScrollsItInsteadOfPressingTheRow) {
  sb::GameObject& list = t.world.createObject("List", canvas);
  list.addComponent<sb::RectLayout>(Vec2(0, 0), Vec2(0, 0), Vec2(400, 300));
  list.addComponent<sb::VerticalList>();
  // The rows alone are 800 tall in a window of 300, so a scroll of 60 is well short of the end and
  // is not cut back.
  sb::GameObject* rows[8];
  for (auto*& r : rows) {
    r = &t.world.createObject("Row", &list);
    r->addComponent<sb::RectLayout>(Vec2(0, 0), Vec2(0, 0), Vec2(0, 100));
    r->addComponent<sb::Image>();
    auto& b = r->addComponent<sb::Button>();
    b.onClick = [this] { log.push_back("row click"); };
  }
  t.stepFrames(1);
  const Vec2 start = t.centerOf(*rows[1]);
  t.press(*rows[1], 0);
  t.stepFrames(1);
  // y grows downwards, so the finger moves up by 60 and the content follows it, which makes scroll
  // 60. The row must then hear no click when the finger lifts.
  t.slide(0, start - Vec2(0, 60));
  t.stepFrames(1);
  t.release(0, start - Vec2(0, 60));
  t.stepFrames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(list.getComponent<sb::VerticalList>()->scroll, 60.0f);
  EXPECT_FALSE(button(*rows[1]).pressed());
}

}  // namespace
