#include <gtest/gtest.h>

#include <string>

#include "autopilot/InputScript.h"
#include "autopilot/ScriptedInput.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "run/RunSummary.h"
#include "vehicle/CarSelect.h"

namespace {

// Whole runs of scene 0 after the tutorial, played from input scripts as the program plays them.
struct ScriptedRun : ::testing::Test {
  sbtest::TestWorld t;

  void start(const InputScript& script) {
    ASSERT_TRUE(script) << script.error;
    t.store().setInt(keys::Tutorial, 2);
    t.world.addSystem<ScriptedInput>(script);
    t.loadScene(content::kRunScene);
  }
  sb::GameObject& car() { return *CarSelect::instance->CarArray[CarSelect::instance->selected_car]; }
  // Road under the car: a ray down from its middle that misses its own body.
  bool overRoad() {
    auto* physics = t.world.system<sb::PhysicsWorld>();
    return physics->raycast(car().transform().position() + sb::Vec3(0, 1, 0), {0, -1, 0}, 6.0f,
                            nullptr, car().getComponent<sb::RigidBody>());
  }
};

TEST_F(ScriptedRun, TheRecordedZigzagPassesTenPlatforms) {
  start(InputScript::load(std::string(SWITCHBACK_TEST_DATA) + "/zigzag.txt"));
  t.stepSeconds(20.0);
  const RunSummary s = collectRunSummary(t.world);
  EXPECT_EQ(s.phase, "Running");
  EXPECT_GE(s.platformsPassed, 10);
  EXPECT_EQ(s.score, s.platformsPassed);
  EXPECT_TRUE(overRoad());
}

TEST_F(ScriptedRun, PressingNothingStaysReadyWithTheCarOnTheRoad) {
  start(InputScript::parse(""));
  t.stepSeconds(10.0);
  const RunSummary s = collectRunSummary(t.world);
  EXPECT_EQ(s.phase, "Ready");
  EXPECT_TRUE(overRoad());
  EXPECT_GT(s.carPosition.y, 3.5f);
  EXPECT_LT(s.carSquaredSpeed, 0.01f);
}

TEST_F(ScriptedRun, SteeringOffTheRoadEndsTheRunWithinTwoSecondsOfLeavingIt) {
  start(InputScript::parse("0.5 tap\n0.6 press gas\n1.5 press left\n"));
  double left = -1.0, over = -1.0;
  for (int frame = 0; frame < 60 * 15 && over < 0.0; ++frame) {
    t.stepFrames(1);
    const double now = t.world.time().time;
    if (left < 0.0 && now > 1.5 && !overRoad()) left = now;
    if (collectRunSummary(t.world).phase == "Over") over = now;
  }
  ASSERT_GT(left, 0.0) << "the car never left the road";
  ASSERT_GT(over, 0.0) << "the run never ended";
  EXPECT_GE(over, left);
  EXPECT_LE(over - left, 2.0) << "left the road at " << left << " s";
}

}  // namespace
