#include <gtest/gtest.h>

#include "autopilot/AttractMode.h"
#include "autopilot/PedalFingers.h"
#include "autopilot/ReplayPlayer.h"
#include "autopilot/RunRecorder.h"
#include "autopilot/ScriptedInput.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "run/BallController.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"

namespace {

// The start screen left alone, in the world the game builds: the demonstration the driver bot
// plays there keeps nothing, and a press ends it.
struct Attract : ::testing::Test {
  sbtest::TestWorld t;
  AttractMode* attract = nullptr;
  ReplayPlayer* replays = nullptr;
  sb::Store::Values before;

  void SetUp() override {
    t.store().setInt(keys::Tutorial, 2);
    t.store().setInt(keys::Paracik, 40);
    t.store().setInt(keys::highScore, 3);
    // In the order the game adds them.
    t.world.addSystem<RunRecorder>(t.world, "");
    replays = &t.world.addSystem<ReplayPlayer>();
    attract = &t.world.addSystem<AttractMode>();
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    before = t.store().values();
  }
  // A person's press: a tap, as a click on the screen is.
  sb::Store::Values afterAStartScreen() {
    sb::Store::Values values = t.store().values();
    values[keys::score] = 0;  // every build of the start screen clears the last run's score
    return values;
  }
  void press(bool tap = true) {
    t.world.input().queuePlayerPress();
    if (tap) t.world.input().queueTap();
    t.stepFrames(2);
  }
};

TEST_F(Attract, TheDemonstrationStartsAfterTwentyIdleSecondsAndStoresNothing) {
  t.stepSeconds(AttractMode::kIdleSeconds - 1.0);
  EXPECT_FALSE(attract->playing());
  t.stepSeconds(1.5);
  ASSERT_TRUE(attract->playing());
  // The bot drives a real run: it passes platforms, on the copy.
  t.stepSeconds(25.0);
  ASSERT_TRUE(attract->playing());
  ASSERT_TRUE(GameScript::instance);
  EXPECT_TRUE(GameScript::instance->gameStart);
  EXPECT_GT(ScoreManager::instance->score, 5);
  press();
  EXPECT_FALSE(attract->playing());
  EXPECT_FALSE(GameScript::instance->gameStart);
  EXPECT_EQ(t.store().values(), before);
  // The real start screen counts its idle time afresh.
  t.stepSeconds(AttractMode::kIdleSeconds - 1.0);
  EXPECT_FALSE(attract->playing());
}

TEST_F(Attract, APressOnTheStartScreenPutsItOffAndADemonstrationThatFallsGivesWayToAnother) {
  t.stepSeconds(AttractMode::kIdleSeconds - 2.0);
  press(false);  // a key that does nothing here
  t.stepSeconds(AttractMode::kIdleSeconds - 2.0);
  EXPECT_FALSE(attract->playing());
  t.stepSeconds(3.0);
  ASSERT_TRUE(attract->playing());
  // However long it plays itself, falls included, the player's values stay as they were. The bot
  // may drive on for as long as it likes: its car put down beside the road falls.
  t.stepSeconds(5.0);
  ASSERT_TRUE(BallController::instance);
  sb::Transform& car = BallController::instance->transform();
  car.setPosition(car.position() + sb::Vec3(0.0f, 0.0f, 40.0f));
  bool fell = false, again = false;
  for (int second = 0; second < 300 && !again; ++second) {
    t.stepSeconds(1.0);
    ASSERT_TRUE(attract->playing());
    if (GameScript::instance->gameOver) fell = true;
    if (fell && GameScript::instance->gameStart && !GameScript::instance->gameOver) again = true;
  }
  EXPECT_TRUE(again);
  press();
  EXPECT_FALSE(attract->playing());
  EXPECT_EQ(t.store().values(), before);
}

TEST_F(Attract, ReplayOnADemonstrationsPanelEndsTheDemonstrationInstead) {
  // A run of the player's first, which falls: the one a Replay would play.
  t.world.addSystem<ScriptedInput>(InputScript::parse(
      "0.5 tap\n0.6 press gas\n2.0 press left\n2.4 release left\n9.5 click retry\n"));
  t.stepSeconds(10.0);
  before = afterAStartScreen();
  t.stepSeconds(AttractMode::kIdleSeconds + 1.0);
  ASSERT_TRUE(attract->playing());
  t.stepSeconds(5.0);
  // The bot may drive on for as long as it likes: its car put down beside the road falls.
  ASSERT_TRUE(BallController::instance);
  sb::Transform& car = BallController::instance->transform();
  car.setPosition(car.position() + sb::Vec3(0.0f, 0.0f, 40.0f));
  for (int second = 0; second < 300 && !GameScript::instance->gameOver; ++second)
    t.stepSeconds(1.0);
  ASSERT_TRUE(GameScript::instance->gameOver);
  // A quick click: pressed and let go within the one frame that ends the demonstration.
  t.world.input().queuePlayerPress();
  touchButton(t.world, "replay", true);
  touchButton(t.world, "replay", false);
  t.stepFrames(2);
  EXPECT_FALSE(attract->playing());
  EXPECT_FALSE(replays->playing());
  EXPECT_FALSE(GameScript::instance->gameStart);
  EXPECT_EQ(t.store().values(), before);
}

}  // namespace
