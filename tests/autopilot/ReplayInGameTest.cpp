#include <gtest/gtest.h>

#include "autopilot/InputScript.h"
#include "autopilot/PedalFingers.h"
#include "autopilot/ReplayPlayer.h"
#include "autopilot/RunRecorder.h"
#include "autopilot/ScriptedInput.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"

namespace {

// The game-over panel's REPLAY, in the world the game builds: a run falls, the panel's button
// plays it again on a copy of the store, and the player's own start screen comes back.
struct InGameReplay : ::testing::Test {
  sbtest::TestWorld t;
  RunRecorder* recorder = nullptr;
  ReplayPlayer* player = nullptr;

  void SetUp() override {
    t.store().setInt(keys::Tutorial, 2);
    t.world.addSystem<ScriptedInput>(
        InputScript::parse("0.5 tap\n0.6 press gas\n2.0 press left\n2.4 release left\n"));
    recorder = &t.world.addSystem<RunRecorder>(t.world, "");
    player = &t.world.addSystem<ReplayPlayer>();
    t.loadScene(content::kRunScene);
    t.stepSeconds(9.0);
    ASSERT_TRUE(GameScript::instance->gameOver);
  }
  // The player's values as the start screen leaves them: every build of it clears the last
  // run's "score"; the replay must change nothing else.
  sb::Store::Values afterAStartScreen() {
    sb::Store::Values values = t.store().values();
    values[keys::score] = 0;
    return values;
  }
  void clickReplay() {
    touchButton(t.world, "replay", true);
    t.stepFrames(1);
    touchButton(t.world, "replay", false);
    t.stepFrames(2);
  }
};

TEST_F(InGameReplay, PlaysTheRunAgainStoringNothingAndComesBack) {
  const sb::Store::Values before = afterAStartScreen();
  const int score = ScoreManager::instance->score;
  clickReplay();
  ASSERT_TRUE(player->playing());
  ASSERT_NE(recorder->lastRun(), nullptr);
  EXPECT_GT(recorder->lastRun()->events.size(), 3u);
  // The run again, from its start screen, on the values it began with.
  EXPECT_FALSE(GameScript::instance->gameOver);
  t.stepSeconds(8.5);
  EXPECT_TRUE(GameScript::instance->gameOver);
  EXPECT_EQ(ScoreManager::instance->score, score);
  t.stepSeconds(2.0);
  EXPECT_FALSE(player->playing());
  EXPECT_FALSE(GameScript::instance->gameStart);
  EXPECT_EQ(t.store().values(), before);
}

TEST_F(InGameReplay, APlayersPressEndsIt) {
  const sb::Store::Values before = afterAStartScreen();
  clickReplay();
  t.stepSeconds(2.0);
  ASSERT_TRUE(player->playing());
  t.world.input().queuePlayerPress();
  t.world.input().queueTap();
  t.stepFrames(2);
  EXPECT_FALSE(player->playing());
  EXPECT_FALSE(GameScript::instance->gameStart);
  EXPECT_EQ(t.store().values(), before);
}

}  // namespace
