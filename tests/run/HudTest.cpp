#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"

namespace {

// Scene 0 after the tutorial, stepped at 1/200 s so that the count-up's ticks can be timed.
struct HudRig {
  explicit HudRig(std::uint64_t seed = 1, float frameTime = 1.0f / 200.0f) : t(seed, frameTime) {}
  sbtest::TestWorld t;

  UIScript& hud() { return *UIScript::instance; }
  std::string countShown() { return hud().CoinCount->getComponent<sb::Text>()->text; }
  void load(int highScore = 0, int coins = 0) {
    t.store().setInt(keys::Tutorial, 2);
    t.store().setInt(keys::highScore, highScore);
    t.store().setInt(keys::Paracik, coins);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    ASSERT_TRUE(UIScript::instance && ScoreManager::instance && GameScript::instance);
  }
  // Ends the run through the run controller with this many coin pickups.
  void endRun(int pickups, int score = 0) {
    ScoreManager::instance->temp_coin_score = pickups;
    ScoreManager::instance->score = score;
    GameScript::instance->GameOver();
  }
  // The times, from now, at which the count-up's number changed, until it ends.
  std::vector<std::pair<std::string, double>> watchCount(double seconds) {
    std::vector<std::pair<std::string, double>> seen;
    const double start = t.world.time().time;
    std::string last = countShown();
    for (int i = 0; i < static_cast<int>(seconds * 200); ++i) {
      t.stepFrames(1);
      if (countShown() != last) seen.emplace_back(last = countShown(), t.world.time().time - start);
    }
    return seen;
  }
};

struct Hud : ::testing::Test, HudRig {};

TEST_F(Hud, TheStartScreenShowsTheStoredBestAndBalance) {
  load(42, 17);
  EXPECT_EQ(hud().highScoreCurrent->text, "42");
  EXPECT_EQ(hud().highScoreGlobal->text, "High Score: 42");
  EXPECT_EQ(hud().Coin_count->text, "17");
  EXPECT_TRUE(hud().tapToStartText->activeSelf());
  EXPECT_FALSE(hud().controls->activeSelf());
  EXPECT_FALSE(hud().gameOverPanel->activeSelf());

  t.tap();
  t.stepFrames(1);
  EXPECT_TRUE(hud().controls->activeSelf());
  EXPECT_FALSE(hud().tapToStartText->activeSelf());
}

TEST_F(Hud, FivePickupsCountUpAtTheTickAndTheResetButtonFollowsOneTickLater) {
  load();
  endRun(5);
  EXPECT_TRUE(hud().gameOverPanel->activeSelf());
  EXPECT_FALSE(hud().controls->activeSelf());
  EXPECT_FALSE(GameScript::instance->Level->activeSelf());
  const auto seen = watchCount(0.4);
  ASSERT_EQ(seen.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(seen[i].first, std::to_string(i + 1));
    EXPECT_NEAR(seen[i].second - seen[0].second, 0.05 * i, 0.006) << i;
  }
  EXPECT_TRUE(hud().resetButton->activeSelf());
  EXPECT_TRUE(hud().Add->activeSelf());
  EXPECT_FALSE(hud().IsGameOver);
  EXPECT_FALSE(hud().isInvoking("CoinCountMEthod"));
}

TEST_F(Hud, TheResetButtonWaitsForTheTickAfterTheLastNumber) {
  load();
  endRun(2);
  t.stepFrames(1);  // the tick at once shows 1
  EXPECT_EQ(countShown(), "1");
  t.stepSeconds(0.05);
  EXPECT_EQ(countShown(), "2");
  EXPECT_FALSE(hud().resetButton->activeSelf());
  t.stepSeconds(0.05);
  EXPECT_TRUE(hud().resetButton->activeSelf());
  EXPECT_EQ(countShown(), "2");
}

TEST_F(Hud, NoPickupEndsOnTheFirstTickWithNothingCounted) {
  load();
  const std::string before = countShown();
  endRun(0);
  t.stepFrames(1);
  EXPECT_TRUE(hud().resetButton->activeSelf());
  EXPECT_TRUE(hud().Add->activeSelf());
  EXPECT_EQ(countShown(), before);
}

TEST_F(Hud, ATapHurriesTheCountUpAndATapAfterItEndsDoesNothing) {
  load();
  endRun(40);
  t.stepSeconds(0.101);  // 1, 2, 3 at the slow pace
  EXPECT_EQ(countShown(), "3");
  t.tap();
  // The tap is seen at the end of a frame, after that frame's due calls: the tick due then and the
  // one due a frame later both run in the next frame, so number n shows 0.005 s * (n - 3) on.
  const auto seen = watchCount(0.3);
  ASSERT_EQ(seen.size(), 36u);
  EXPECT_EQ(seen.back().first, "40");
  for (const auto& [number, at] : seen) EXPECT_NEAR(at, 0.005 * (std::stoi(number) - 3), 0.001);
  EXPECT_TRUE(hud().resetButton->activeSelf());

  t.tap();
  t.stepFrames(2);
  EXPECT_FALSE(hud().isInvoking("CoinCountMEthod"));
  EXPECT_EQ(countShown(), "40");
}

// At the game's own 60 frames a second the hurried tick (0.005 s) is shorter than a frame: the 37
// numbers left still take 0.185 s, three or four to a frame, not one a frame.
TEST(HudAtSixtyFrames, TheHurriedCountUpKeepsItsPaceWhenTheTickIsShorterThanAFrame) {
  HudRig rig(1, 1.0f / 60.0f);
  rig.load();
  rig.endRun(40);
  rig.t.stepSeconds(0.1);  // 1, 2, 3 at the slow pace
  ASSERT_EQ(rig.countShown(), "3");
  rig.t.tap();
  rig.t.stepFrames(1);  // the tap is seen; the hurried ticks start with the next pass
  rig.t.stepSeconds(0.15);
  EXPECT_NE(rig.countShown(), "40") << "not all at once";
  EXPECT_GE(std::stoi(rig.countShown()), 30);
  rig.t.stepSeconds(0.05);
  EXPECT_EQ(rig.countShown(), "40");
  EXPECT_TRUE(rig.hud().resetButton->activeSelf());
}

TEST_F(Hud, TheGameOverPanelShowsTheBestBeforeThisRun) {
  load(10);
  endRun(0, 15);
  EXPECT_EQ(hud().score->text, "15");
  EXPECT_EQ(hud().highScoreGlobal->text, "10");
  EXPECT_EQ(t.store().getInt(keys::highScore), 15);
}

TEST_F(Hud, ResetStartsAFreshRunAndTheShopOpensTheGallery) {
  load();
  endRun(0);
  t.stepFrames(2);
  GameScript* ended = GameScript::instance.get();
  hud().GameReset();
  t.stepFrames(1);
  ASSERT_TRUE(GameScript::instance);
  EXPECT_NE(GameScript::instance.get(), ended);
  EXPECT_FALSE(GameScript::instance->gameStart);
  EXPECT_FALSE(GameScript::instance->gameOver);
  EXPECT_EQ(t.world.sceneIndex(), content::kRunScene);

  hud().CarShop();
  t.stepFrames(1);
  EXPECT_EQ(t.world.sceneIndex(), content::kGalleryScene);
}

// The advert draw at the end of the count-up: one in six, only above 20 coins and 2 pickups.
struct AdvertDraw : ::testing::TestWithParam<std::uint64_t>, HudRig {
  AdvertDraw() : HudRig(GetParam()) {}
  // The coin pickups have already reached the balance that the score manager stores.
  bool advertAfterRun(int balanceAfterRun, int pickups) {
    load(0, balanceAfterRun);
    endRun(pickups);
    t.stepSeconds(0.05 * (pickups + 2));
    EXPECT_EQ(t.store().getInt(keys::Paracik), balanceAfterRun);
    return !hud().Add->activeSelf();
  }
};

TEST_P(AdvertDraw, NeverAtExactlyTwentyCoins) { EXPECT_FALSE(advertAfterRun(20, 3)); }
TEST_P(AdvertDraw, NeverWithTwoPickups) { EXPECT_FALSE(advertAfterRun(500, 2)); }

INSTANTIATE_TEST_SUITE_P(Seeds, AdvertDraw, ::testing::Range<std::uint64_t>(1, 13));

TEST(AdvertDrawRate, AboutOneRunInSixAboveTheFloors) {
  int shown = 0;
  constexpr int kRuns = 120;
  for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
    HudRig run(seed);
    run.load(0, 100);
    run.endRun(3);
    run.t.stepSeconds(0.3);
    // The draw resets the count; with no advert loaded yet nothing showed, so the offer stays.
    if (run.hud().temp_coin_count == 0) {
      ++shown;
      EXPECT_TRUE(run.hud().Add->activeSelf());
    }
  }
  EXPECT_GT(shown, kRuns / 6 / 2);
  EXPECT_LT(shown, kRuns / 6 * 2);
}

}  // namespace
