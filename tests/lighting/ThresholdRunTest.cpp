// Scene 0 runs whose platform total crosses the cycle's night and morning positions: the scoring
// trigger of the road pieces calls the lighting, as the car leaving piece after piece would.

#include <gtest/gtest.h>

#include "achievements/FinishTutorial.h"
#include "autopilot/DriverBot.h"
#include "content/Style.h"
#include "lighting/LightingRig.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/TriggerChecker.h"

namespace {

using lighttest::LitRun;
using lighttest::rgb;

// The first road piece still standing leaves the car behind: one point, one platform.
void passPlatform(LitRun& r) {
  TriggerChecker* first = nullptr;
  r.t.world.forEachComponent([&](sb::Component& c) {
    if (auto* p = dynamic_cast<TriggerChecker*>(&c); p && !first && !p->gameObject().isDestroying())
      first = p;
  });
  ASSERT_NE(first, nullptr);
  first->FallDown();
}

TEST(LightingThresholds, NightFallsAtCyclePosition50AndMorningComesAt150) {
  LitRun r({{keys::total, 40}});
  ASSERT_EQ(ScoreManager::instance->temp, 40);
  for (int i = 0; i < 9; ++i) passPlatform(r);
  EXPECT_TRUE(r.day().morning_mode);
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 0);
  EXPECT_EQ(r.t.store().getInt(keys::total), 40);

  passPlatform(r);  // total 50
  EXPECT_TRUE(r.night().night_mode);
  EXPECT_FALSE(r.day().morning_mode);
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 1);
  EXPECT_EQ(r.t.store().getInt(keys::total), 0) << "the switch resets the stored total";
  EXPECT_EQ(ScoreManager::instance->temp, 50) << "the running total goes on";
  EXPECT_TRUE(FinishTutorial::CheckAchievements(14));
  EXPECT_EQ(UIScript::instance->inGameScore->text, "Score: 10");
  // The score sits on its own dark plate, so the night's tint leaves it white.
  EXPECT_EQ(UIScript::instance->inGameScore->color, content::style::kWhite);

  r.t.stepSeconds(9.2);
  EXPECT_EQ(r.ambient(), rgb(r.night().Gri));
  EXPECT_TRUE(r.headlight().activeSelf());

  for (int i = 0; i < 99; ++i) passPlatform(r);  // up to total 149
  EXPECT_TRUE(r.night().night_mode);
  passPlatform(r);  // total 150
  EXPECT_TRUE(r.day().morning_mode);
  EXPECT_FALSE(r.night().night_mode);
  EXPECT_EQ(r.t.store().getInt(keys::isNight), 0);
  EXPECT_EQ(r.t.store().getInt(keys::total), 0);
  EXPECT_EQ(UIScript::instance->inGameScore->color, content::style::kWhite);
  r.t.stepSeconds(3.2);
  EXPECT_EQ(r.ambient(), rgb(r.day().Ambient));
  EXPECT_FALSE(r.headlight().activeSelf());
}

TEST(LightingThresholds, TheCycleRepeatsEveryFiveHundredPlatforms) {
  LitRun r({{keys::total, 549}});
  passPlatform(r);  // 550: position 50 of the second cycle
  EXPECT_TRUE(r.night().night_mode);
  EXPECT_EQ(r.t.store().getInt(keys::total), 0);
}

TEST(LightingThresholds, AtPosition50WithTheNightAlreadyOnNothingSwitchesAndTotalStays) {
  LitRun r({{keys::isNight, 1}, {keys::total, 49}});
  passPlatform(r);
  EXPECT_TRUE(r.night().night_mode);
  EXPECT_EQ(r.t.store().getInt(keys::total), 49);
  EXPECT_FALSE(r.night().flag) << "no fade was started";
  EXPECT_FALSE(FinishTutorial::CheckAchievements(14)) << "a night start awards nothing";
}

TEST(LightingThresholds, AtPosition150ByDayNothingSwitches) {
  LitRun r({{keys::total, 149}});
  passPlatform(r);
  EXPECT_TRUE(r.day().morning_mode);
  EXPECT_FALSE(r.day().flag);
  EXPECT_EQ(r.t.store().getInt(keys::total), 149);
}

// Under real physics: the driver bot takes the car past the platforms, and the night falls at the
// platform that brings the total to 50 with the headlights on six seconds later.
TEST(LightingThresholds, TheDriverBotDrivesIntoTheNight) {
  LitRun r({{keys::total, 46}});
  r.t.world.addSystem<DriverBot>();
  int frames = 0;
  while (!r.night().night_mode && frames < 30 * 60) {
    r.t.stepFrames(1);
    ++frames;
  }
  ASSERT_TRUE(r.night().night_mode) << "the bot passed " << ScoreManager::instance->score;
  EXPECT_EQ(ScoreManager::instance->score, 4);
  EXPECT_TRUE(GameScript::instance->gameStart);
  EXPECT_FALSE(GameScript::instance->gameOver);
  r.t.stepSeconds(6.1);
  EXPECT_TRUE(r.headlight().activeInHierarchy());
  r.t.stepSeconds(3.0);
  EXPECT_EQ(r.ambient(), rgb(r.night().Gri));
  EXPECT_FALSE(GameScript::instance->gameOver) << "the bot drives on in the dark";
  EXPECT_GT(ScoreManager::instance->score, 4);
}

}  // namespace
