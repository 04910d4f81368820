/*
 * Checks what happens when a road piece is left behind: the score and platform total go up, the
 * road grows, the piece is removed later, and lights, achievements and levels change at set
 * counts. The pure rules are tested on their own with tables; the rest calls FallDown on pieces of
 * a loaded run, and the last test lets a moving body set it off. Threshold cases start one below
 * the count they aim at, because FallDown raises the score before the thresholds are looked at.
 */
#include <gtest/gtest.h>

#include "achievements/FinishTutorial.h"
#include "content/road/RoadLayout.h"
#include "lighting/LightSettings.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "run/LateTriggerChecker.h"
#include "run/ScoreRig.h"
#include "run/TriggerChecker.h"

namespace {

using scoretest::NormalRun;

// Positions run from 1 to 500, not from 0 to 499: 500 stays 500, 501 starts again at 1, and 1150
// is two full cycles and 150.
TEST(TriggerChecker, CyclePositionWrapsEveryFiveHundredPlatforms) {
  const std::pair<int, int> cases[] = {{1, 1},    {50, 50},    {500, 500}, {501, 1},
                                       {550, 50}, {1000, 500}, {1001, 1},  {1150, 150}};
  for (const auto& [total, position] : cases)
    EXPECT_EQ(TriggerChecker::cyclePosition(total), position) << total;
}

TEST(TriggerChecker, LightsSwitchOnlyFromTheOppositeMode) {
  using L = TriggerChecker::LightSwitch;
  // Position 50 turns to night and 150 to morning, and only when the flag of the opposite mode
  // alone is set; both or neither gives None. 49 and 151 show that the position must match
  // exactly.
  struct Case {
    int position;
    bool morning, night;
    L expected;
  };
  const Case cases[] = {
      {50, true, false, L::ToNight}, {50, true, true, L::None},        {50, false, true, L::None},
      {50, false, false, L::None},   {150, false, true, L::ToMorning}, {150, true, true, L::None},
      {150, true, false, L::None},   {49, true, false, L::None},       {151, false, true, L::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TriggerChecker::lightSwitchAt(c.position, c.morning, c.night), c.expected)
        << c.position << c.morning << c.night;
}

TEST(TriggerChecker, LeavingAPieceTwiceScoresTwiceGrowsTheRoadTwiceAndRemovesItLater) {
  NormalRun r;
  const std::size_t before = r.pieces().size();
  // A piece ahead, which the car standing at the start is not on.
  TriggerChecker& piece = *r.pieces().back();
  // Watches the object across its removal: the reference tells a piece that is merely hidden from
  // one that is destroyed.
  sb::Ref<sb::GameObject> object(&piece.gameObject());
  const int total = r.score().temp;
  piece.FallDown();
  // Read between the two passes, so the second pass has to move the end of the road by itself.
  const sb::Vec3 anchor = r.spawner().lastPosition;
  piece.FallDown();
  EXPECT_NE(r.spawner().lastPosition, anchor);
  EXPECT_EQ(r.score().score, 2);
  EXPECT_EQ(r.score().temp, total + 2);
  EXPECT_GE(r.pieces().size(), before + 2);
  // Removal is due five seconds after leaving, so 4.9 s and then 5.1 s bracket it.
  r.t.stepSeconds(4.9);
  EXPECT_TRUE(object->activeSelf());
  r.t.stepSeconds(0.2);
  ASSERT_TRUE(object) << "given back to its pool, not destroyed";
  EXPECT_FALSE(object->activeSelf());
}

TEST(TriggerChecker, AtNightPositionWithTheLightsAlreadyAtNightNothingSwitchesAndTotalStays) {
  NormalRun r;
  LightSettings::instance->NightMode();
  r.t.store().setInt(keys::total, 549);
  // The scene is already loaded, so temp is set by hand to agree with the store. The pass makes it
  // 550, which is position 50, where the lights would turn to night if they were not there
  // already.
  r.score().temp = 549;
  r.pieces().front()->FallDown();
  EXPECT_EQ(r.score().temp, 550);
  EXPECT_EQ(r.t.store().getInt(keys::total), 549);
}

TEST(TriggerChecker, ScoreAchievementsUnlockInOrderEachAtItsThreshold) {
  struct Case {
    std::vector<int> unlockedBefore;
    int scoreBefore;
    int expectUnlocked;  // -1: nothing new
  };
  // Each threshold is met at one exact score, and needs the achievements before it. At 80 with
  // nothing unlocked, 6 is held back by 2, and 2 is not made up for either, since its score was
  // 40.
  const Case cases[] = {
      {{}, 39, 2},
      {{}, 79, -1},  // 2 still locked: 6 is not looked at
      {{2}, 79, 6},
      {{2}, 39, -1},
      {{2, 6, 8, 13}, 499, 16},
      {{2, 6, 8, 13, 16, 18}, 999, 19},
      {{2, 6, 8, 13, 16, 18, 19}, 999, -1},
  };
  const int ids[] = {2, 6, 8, 13, 16, 18, 19};
  for (const Case& c : cases) {
    NormalRun r;
    for (int id : c.unlockedBefore) FinishTutorial::GetAchievementss(id);
    r.score().score = c.scoreBefore;
    r.pieces().front()->FallDown();
    for (int id : ids) {
      const bool was =
          std::find(c.unlockedBefore.begin(), c.unlockedBefore.end(), id) != c.unlockedBefore.end();
      // Looks at the whole list, so an unlock out of turn fails as well; -1 matches no id.
      EXPECT_EQ(FinishTutorial::CheckAchievements(id), was || id == c.expectUnlocked)
          << "score " << c.scoreBefore + 1 << " id " << id;
    }
  }
}

TEST(TriggerChecker, LevelRaisesAtFiftyHundredAndHundredFiftyOnly) {
  struct Case {
    int scoreBefore, levelBefore, levelAfter;
  };
  // A raise needs both the exact score and the level just below: 99 becomes 100 and lifts level 1
  // to 2, but leaves level 0 at 0, so a missed raise is not made up later.
  const Case cases[] = {{49, 0, 1}, {99, 1, 2},  {149, 2, 3}, {49, 1, 1},
                        {99, 0, 0}, {150, 3, 3}, {199, 3, 3}};
  for (const Case& c : cases) {
    NormalRun r;
    r.score().score = c.scoreBefore;
    r.score().levelCount = c.levelBefore;
    // The level is held in two places, and levelUp raises both, so they have to start out equal.
    r.run().LevelCount = c.levelBefore;
    r.pieces().front()->FallDown();
    EXPECT_EQ(r.score().levelCount, c.levelAfter) << c.scoreBefore << " " << c.levelBefore;
    EXPECT_EQ(r.run().LevelCount, c.levelAfter);
  }
}

TEST(TriggerChecker, ALateTriggerScoresOnEntryWithoutThresholdsSoTheyAreMissed) {
  NormalRun r;
  sb::GameObject& late = r.t.world.createObject("LatePiece");
  late.addComponent<LateTriggerChecker>();
  sb::GameObject& car = r.t.world.createObject("Car");
  sb::Ref<sb::GameObject> lateRef(&late);
  r.score().score = 49;
  const int total = r.score().temp;
  const sb::Vec3 anchor = r.spawner().lastPosition;
  r.t.world.dispatchTrigger(late, car, true);
  EXPECT_EQ(r.score().score, 50);
  EXPECT_EQ(r.score().temp, total);
  EXPECT_EQ(r.score().levelCount, 0);
  EXPECT_NE(r.spawner().lastPosition, anchor);
  // The late trigger took the score from 49 to 50 without a threshold check, and this pass makes
  // it 51, so the raise due at 50 never comes.
  r.pieces().front()->FallDown();
  EXPECT_EQ(r.score().score, 51);
  EXPECT_EQ(r.score().levelCount, 0);
  // A late piece goes after seven seconds, and as it was created directly and not taken from a
  // pool, it is destroyed and its reference turns empty.
  r.t.stepSeconds(6.9);
  EXPECT_TRUE(lateRef);
  r.t.stepSeconds(0.2);
  EXPECT_FALSE(lateRef);
}

TEST(TriggerChecker, ABodyDrivenOutOfTheFirstPieceScoresThroughRealPhysics) {
  NormalRun r;
  TriggerChecker& first = *r.pieces().front();
  // The box is driven along +x, which leaves the piece by its end only if the road starts with
  // this straight.
  ASSERT_EQ(first.gameObject().name(), "HorizontalPlatform");
  // A box riding the first straight along +x until it has left the piece behind.
  sb::GameObject& body = r.t.world.createObject("Box");
  body.transform().setPosition(road::kCarStart + sb::Vec3(-1.0f, 0.7f, 0.0f));
  auto& rb = body.addComponent<sb::RigidBody>();
  body.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f));
  rb.setUseGravity(false);
  r.t.stepFrames(2);
  // At 8 units a second the box has gone about 4 units at the first check, still on the piece, and
  // about 8.8 at the second, past its end.
  rb.setVelocity({8.0f, 0.0f, 0.0f});
  r.t.stepSeconds(0.5);
  EXPECT_EQ(r.score().score, 0);
  r.t.stepSeconds(0.6);
  EXPECT_EQ(r.score().score, 1);
}

}  // namespace
