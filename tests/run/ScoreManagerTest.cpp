/*
 * Exercises the score keeper of a run: what it takes in when the run scene loads, what it writes
 * back when the run ends, and how a level raise reaches the run controller and its label. The
 * balances travel through the key store, so a test writes the keys, loads the scene and then reads
 * the manager's fields. A value stored after a load needs another load to show in those fields.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "run/ScoreManager.h"
#include "run/ScoreRig.h"

namespace {

using scoretest::NormalRun;

TEST(ScoreManager, FirstRunStartsTheScoreAndTakesTheStoredBalancesAndTotal) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.store().setInt(keys::Paracik, 33);
  t.store().setInt(keys::total, 120);
  // Left over from an earlier run: the load must write 0 over it, so the key stays present.
  t.store().setInt(keys::score, 17);
  t.loadScene(content::kRunScene);
  ScoreManager& s = *ScoreManager::instance;
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.coin_score, 33);
  EXPECT_EQ(s.temp, 120);
  EXPECT_EQ(s.temp_coin_score, 0);
  EXPECT_EQ(s.levelCount, 0);
  EXPECT_EQ(t.store().getInt(keys::score), 0);
  EXPECT_TRUE(t.store().hasKey(keys::score));
}

TEST(ScoreManager, StopScoreStoresTheRunAndKeepsTheBestScore) {
  struct Case {
    bool hadHigh;
    int stored, score, expected;
  };
  const Case cases[] = {
      {false, 0, 0, 0},  // missing: stored even for a run of nothing
      {false, 0, 12, 12}, {true, 10, 12, 12}, {true, 12, 12, 12},  // equal: unchanged
      {true, 40, 12, 40},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so the best score is missing unless the case stores one.
    NormalRun r;
    if (c.hadHigh) r.t.store().setInt(keys::highScore, c.stored);
    ScoreManager& s = r.score();
    s.score = c.score;
    s.temp = 812;
    s.coin_score = 95;
    r.run().GameOver();  // the run controller ends the run and asks for the results to be stored
    EXPECT_TRUE(r.t.store().hasKey(keys::highScore));
    EXPECT_EQ(r.t.store().getInt(keys::highScore), c.expected) << c.stored << " " << c.score;
    EXPECT_EQ(r.t.store().getInt(keys::score), c.score);
    EXPECT_EQ(r.t.store().getInt(keys::total), 812);
    EXPECT_EQ(r.t.store().getInt(keys::Paracik), 95);
    EXPECT_TRUE(r.t.store().hasKey(keys::Driftcik));
  }
}

TEST(ScoreManager, LevelUpRaisesTheRunLevelAndItsLabel) {
  NormalRun r;
  r.run().GameStart();
  r.score().levelUp();
  r.score().levelUp();
  EXPECT_EQ(r.run().LevelCount, 2);
  EXPECT_EQ(r.score().levelCount, 2);
  EXPECT_EQ(r.run().Level->getComponent<sb::Text>()->text, "Level 2");
}

TEST(ScoreManager, ThePlatformTotalCarriesOverToTheNextRun) {
  NormalRun r;
  r.t.store().setInt(keys::total, 40);
  r.t.world.loadScene(content::kRunScene);
  r.t.stepFrames(1);
  // No time passes in the loop, so the piece passed stays at the front and is the one left three
  // times: 40 + 3 = 43.
  for (int i = 0; i < 3; ++i) r.pieces().front()->FallDown();
  EXPECT_EQ(r.score().temp, 43);
  r.run().GameOver();
  r.t.world.loadScene(content::kRunScene);
  r.t.stepFrames(1);
  EXPECT_EQ(r.score().temp, 43);
  EXPECT_EQ(r.score().score, 0);
}

}  // namespace
