#include <gtest/gtest.h>

#include "autopilot/Replay.h"
#include "autopilot/RunRecorder.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "run/GameScript.h"

namespace {

// What the recorder writes for a keyboard and mouse player, in the scene the game builds: the
// keys bound to pedals as pedal presses, the pause keys as keys, a click on the screen as a tap,
// each at the time a script must queue it for the same frame.
TEST(RunRecorder, WritesAKeyboardPlayersPressesAsTheInputFileNamesThem) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, 2);
  auto& recorder = t.world.addSystem<RunRecorder>(t.world, "");
  t.loadScene(content::kRunScene);
  t.stepFrames(3);
  const double before = t.world.time().unscaledTime;  // the frame before the tap is seen
  t.world.input().queuePointerDown(sb::Input::kMousePointer, {640.0f, 300.0f});
  t.stepFrames(1);
  t.world.input().queuePointerUp(sb::Input::kMousePointer, {640.0f, 300.0f});
  t.stepFrames(5);
  ASSERT_TRUE(GameScript::instance->gameStart);
  t.world.input().queueKey(sb::Key::Up, true);
  t.stepFrames(10);
  t.world.input().queueKey(sb::Key::Left, true);
  t.stepFrames(4);
  t.world.input().queueKey(sb::Key::Left, false);
  t.world.input().queueKey(sb::Key::Up, false);
  t.stepFrames(2);
  t.world.input().queueKey(sb::Key::Escape, true);
  t.stepFrames(1);
  t.world.input().queueKey(sb::Key::Escape, false);
  t.stepFrames(3);
  recorder.finish();

  ASSERT_NE(recorder.lastRun(), nullptr);
  std::string lines;
  for (const InputEvent& e : recorder.lastRun()->events) {
    const std::string line = eventLine(e);
    lines += line.substr(line.find(' ') + 1) + "\n";
  }
  EXPECT_EQ(lines, "tap\npress gas\npress left\nrelease left\nrelease gas\nkey escape\n");
  EXPECT_DOUBLE_EQ(recorder.lastRun()->events.front().time, before);
  EXPECT_EQ(recorder.lastRun()->frames, 29u);
}

}  // namespace
