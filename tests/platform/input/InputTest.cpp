/*
 * Feeds input events into a queue and reads the resulting state frame by frame. Events queued
 * before beginFrame show up in the state after it, and taps, presses and releases last until the
 * next beginFrame, while held keys and axes persist. The tests therefore alternate between
 * queueing, beginning a frame and reading.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/Input.h"

namespace {

using sb::Input;
using sb::Key;

// One row of the tap table; an empty before means that nothing was held.
struct TapCase {
  const char* name;
  std::function<void(Input&)> before;  // what was held going in
  std::function<void(Input&)> press;
  bool tapped;
};

TEST(Input, TheTapIsAPrimaryPressForOneFrame) {
  const TapCase cases[] = {
      {"mouse press", nullptr,
       [](Input& i) {
         i.queuePointerDown(Input::kMousePointer, {5, 5});
       },
       true},
      {"first finger", nullptr,
       [](Input& i) {
         i.queuePointerDown(0, {5, 5});
       },
       true},
      {"second finger while the first holds",
       [](Input& i) {
         i.queuePointerDown(0, {5, 5});
       },
       [](Input& i) {
         i.queuePointerDown(1, {50, 5});
       },
       false},
      {"finger after the first lifted",
       [](Input& i) {
         i.queuePointerDown(0, {5, 5});
         // Down and up arrive in the same frame, leaving no finger down, so the next one counts as
         // primary although its id is 1.
         i.queuePointerUp(0, {5, 5});
       },
       [](Input& i) {
         i.queuePointerDown(1, {50, 5});
       },
       true},
      {"space", nullptr, [](Input& i) { i.queueKey(Key::Space, true); }, true},
      {"controller A", nullptr, [](Input& i) { i.queueKey(Key::ControllerA, true); }, true},
      {"escape", nullptr, [](Input& i) { i.queueKey(Key::Escape, true); }, false},
      {"a moving finger",
       [](Input& i) {
         i.queuePointerDown(0, {5, 5});
       },
       [](Input& i) {
         i.queuePointerMove(0, {9, 9});
       },
       false},
      {"scripted tap", nullptr, [](Input& i) { i.queueTap(); }, true},
  };
  for (const TapCase& c : cases) {
    // A new Input for each row keeps held fingers and keys from leaking into the next.
    Input input;
    if (c.before) {
      c.before(input);
      // Ends the setup in a frame of its own, so that a tap made by before is not mistaken for one
      // made by press.
      input.beginFrame();
    }
    c.press(input);
    input.beginFrame();
    EXPECT_EQ(input.tapped(), c.tapped) << c.name;
    // Nothing was queued for this frame, so the tap has to go out by itself even with the key or
    // finger still down.
    input.beginFrame();
    EXPECT_FALSE(input.tapped()) << c.name << " lasted past its frame";
  }
}

TEST(Input, ArrowsAndWasdDriveTheNamedAxes) {
  Input input;
  input.queueKey(Key::Left, true);
  input.queueKey(Key::W, true);
  input.beginFrame();
  EXPECT_EQ(input.axis("Horizontal"), -1.0f);
  EXPECT_EQ(input.axis("Vertical"), 1.0f);
  EXPECT_TRUE(input.keyPressed(Key::Left));

  input.queueKey(Key::D, true);  // both sides held cancel out
  input.beginFrame();
  EXPECT_EQ(input.axis("Horizontal"), 0.0f);
  // Left is still down, but its press belonged to the previous frame.
  EXPECT_FALSE(input.keyPressed(Key::Left));
  EXPECT_TRUE(input.keyHeld(Key::Left));

  // With Left gone, D alone drives the axis to the right.
  input.queueKey(Key::Left, false);
  input.beginFrame();
  EXPECT_EQ(input.axis("Horizontal"), 1.0f);
  EXPECT_TRUE(input.keyReleased(Key::Left));
}

TEST(Input, AScriptedAxisHoldsWhileOtherKeysComeAndGo) {
  Input input;
  input.setAxis("Horizontal", 0.5f);
  // An unrelated key event must not make the axis be worked out again from the arrow keys, which
  // would return it to 0.
  input.queueKey(Key::Escape, true);
  input.beginFrame();
  input.beginFrame();
  EXPECT_EQ(input.axis("Horizontal"), 0.5f);
}

TEST(Input, AStickAddsToTheKeysAndStaysInRange) {
  Input input;
  input.queueStick("Horizontal", 0.6f);
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.6f);
  // The stick's 0.6 and the key's 1 add up to 1.6, which is held to 1.
  input.queueKey(Key::Right, true);
  input.beginFrame();
  EXPECT_EQ(input.axis("Horizontal"), 1.0f);
}

}  // namespace
