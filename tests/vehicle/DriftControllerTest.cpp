/*
 * Drives the drift controller step by step through a rig and checks how a drift scores, is banked,
 * sounds and unlocks achievements. A scoring step adds 10 points; three seconds after the last one
 * the score is divided by 5, added to the total and cleared, while the sound already stops after
 * one second. A physics step lasts 0.02 s, so the step counts are chosen to land just before or
 * just after those limits. Some tests write the score directly to start close to a threshold, and
 * the scoring steps that follow carry it past.
 */
#include <gtest/gtest.h>

#include "achievements/main/AchievementsControl.h"
#include "economy/PersistentKeys.h"
#include "track/Spawner.h"
#include "vehicle/DriftController.h"
#include "vehicle/DriftRig.h"

namespace {

using drifttest::DriftRig;

// Compared with EXPECT_EQ, so it has to match the controller's colour exactly in every channel.
const sb::Vec4 kRed{0.4f, 0.1960784f, 0.1960784f, 1.0f};

TEST(DriftScoring, AStepScoresOnlyOnDriftGripWithGasSteeringAndSpeedAbove16) {
  struct Case {
    const char* what;
    bool drifting, gas;
    float steer, squaredSpeed;
    bool scores;
  };
  // Each row that must not score breaks a single condition and meets the others, so a failure
  // names the condition at fault. Speed is cut to a whole number before the comparison: 17.5
  // becomes 17 and passes 16, while 16.9 becomes 16 and does not.
  const Case cases[] = {
      {"all four", true, true, 1.0f, 17.5f, true},
      {"steering left", true, true, -1.0f, 17.5f, true},
      {"a part of the steering axis", true, true, 0.25f, 17.5f, true},
      {"16.9 truncates to 16", true, true, 1.0f, 16.9f, false},
      {"no gas", true, false, 1.0f, 40.0f, false},
      {"no steering", true, true, 0.0f, 40.0f, false},
      {"normal grip", false, true, 1.0f, 40.0f, false},
  };
  for (const Case& c : cases) {
    // A new rig for each row, since a score or a playing clip left by the row before would spoil
    // the next.
    DriftRig r;
    r.hold(c.drifting, c.gas, c.steer, c.squaredSpeed);
    r.steps(1);
    EXPECT_EQ(r.controller->intDriftScore, c.scores ? 10 : 0) << c.what;
    EXPECT_EQ(r.score->text, c.scores ? "+10" : "") << c.what;
    EXPECT_EQ(r.source->isPlaying(), c.scores) << c.what;
  }
}

TEST(DriftScoring, OneStepBanksTwoPointsThreeSecondsLaterAndLeavesTheStoreForTheGameOver) {
  // The callback fills the store before the controller reads it, which is why the total already
  // shows 40 after the first step.
  DriftRig r([](sbtest::TestWorld& t) { t.store().setInt(keys::Driftcik, 40); });
  r.drive();
  r.steps(1);
  EXPECT_EQ(r.totalText->text, "40");
  r.letGo();
  r.steps(144);  // 2.9 s after the step
  EXPECT_EQ(r.controller->total_driftScore, 40);
  EXPECT_EQ(r.score->text, "+10");
  // These bring the wait to 154 steps, or 3.08 s, just past the limit. The 10 points become 10 / 5
  // = 2, so the total goes from 40 to 42.
  r.steps(10);
  EXPECT_EQ(r.controller->total_driftScore, 42);
  EXPECT_EQ(r.totalText->text, "42");
  EXPECT_EQ(r.score->text, "");
  EXPECT_EQ(r.controller->intDriftScore, 0);
  EXPECT_EQ(r.t.store().getInt(keys::Driftcik), 40);
}

TEST(DriftScoring, AScoringStepWithinThreeSecondsContinuesTheSameDrift) {
  DriftRig r;
  r.drive();
  r.steps(5);
  r.letGo();
  r.steps(100);  // grip lost for 2 s
  r.drive();
  r.steps(5);
  r.letGo();
  r.steps(160);
  EXPECT_EQ(r.controller->total_driftScore, 20) << "one drift of 100 points, not two of 50";
}

TEST(DriftScoring, ThePanelGrowsPast300AndTheTextTurnsRedPast800UntilTheDriftIsBanked) {
  DriftRig r;
  r.drive();
  // Thirty steps give exactly 300, which is not yet past the limit, so the panel keeps its scale
  // until the next step makes 310.
  r.steps(30);
  EXPECT_EQ(r.controller->intDriftScore, 300);
  EXPECT_FLOAT_EQ(r.panelScale(), 0.2f);
  r.steps(1);
  EXPECT_FLOAT_EQ(r.panelScale(), 0.4f) << "grown on the step that reaches 310";
  EXPECT_TRUE(r.controller->ScoreWentBig);
  // 31 + 49 = 80 steps make exactly 800, again still on the near side of the limit.
  r.steps(49);
  EXPECT_EQ(r.controller->intDriftScore, 800);
  EXPECT_EQ(r.score->color, DriftRig::kTextColor);
  r.steps(1);
  EXPECT_EQ(r.score->color, kRed) << "red on the step that reaches 810";
  r.letGo();
  // 155 steps are 3.1 s, enough to bank 810 / 5 = 162. Banking also restores the panel scale, the
  // text colour and the flag, so the next drift starts from the same state.
  r.steps(155);
  EXPECT_EQ(r.controller->total_driftScore, 162);
  EXPECT_FLOAT_EQ(r.panelScale(), 0.2f);
  EXPECT_EQ(r.score->color, DriftRig::kTextColor);
  EXPECT_FALSE(r.controller->ScoreWentBig);
}

// A drift that jumps straight past 300 grows the panel on that step and is red only on the next.
TEST(DriftScoring, RedComesAtTheEarliestOneStepAfterThePanelGrew) {
  DriftRig r;
  // Saves ninety scoring steps. The next one makes 910, past both limits at once, which shows that
  // the two changes still come one after the other.
  r.controller->intDriftScore = 900;
  r.drive();
  r.steps(1);
  EXPECT_FLOAT_EQ(r.panelScale(), 0.4f);
  EXPECT_EQ(r.score->color, DriftRig::kTextColor);
  r.steps(1);
  EXPECT_EQ(r.score->color, kRed);
}

TEST(DriftScoring, AtLoadTheTimersRunOutWithNothingToBankOrStop) {
  DriftRig r([](sbtest::TestWorld& t) { t.store().setInt(keys::Driftcik, 7); });
  // 3.2 s outlasts both timers. With a score of 0 there is nothing to add, so the stored total of
  // 7 must come through unchanged.
  r.steps(160);
  EXPECT_EQ(r.controller->total_driftScore, 7);
  EXPECT_LT(r.controller->timeleft, 0.0f);
  EXPECT_LT(r.controller->Drifttimeleft, 0.0f);
  EXPECT_FALSE(r.controller->DriftFlag);
  EXPECT_FALSE(r.source->isPlaying());
  EXPECT_EQ(r.source->clip, r.drift);
  EXPECT_FLOAT_EQ(r.panelScale(), 0.2f) << "an idle panel stays as the scene made it";
}

// The drift clip (0.1 s here) once, then the finishing clip (0.05 s) again and again for as long
// as the drift lasts; one second after the last scoring step it stops and the drift clip is back.
TEST(DriftScoring, TheDriftSoundHandsOverToTheFinishingClipAndStopsASecondAfterTheDrift) {
  DriftRig r;
  r.drive();
  r.steps(1);
  EXPECT_EQ(r.source->clip, r.drift);
  EXPECT_TRUE(r.controller->DriftFlag);
  // Seven steps in all are 0.14 s, longer than the 0.1 s drift clip, so the handover has happened
  // by now.
  r.steps(6);
  EXPECT_EQ(r.source->clip, r.finish);
  EXPECT_TRUE(r.source->isPlaying());
  int playing = 0;
  for (int i = 0; i < 20; ++i) {
    r.steps(1);
    playing += r.source->isPlaying() ? 1 : 0;
  }
  EXPECT_EQ(r.source->clip, r.finish);
  // The finishing clip lasts two and a half steps, so a single playing could fill only about three
  // of the 20 samples. The bound stays below 20 because a sample may fall in the gap between one
  // playing and the next.
  EXPECT_GE(playing, 12) << "played again each time it ended";
  r.letGo();
  // 48 steps are 0.96 s, just short of the one second limit, and the four after them make 1.04 s.
  r.steps(48);
  EXPECT_EQ(r.source->clip, r.finish);
  EXPECT_TRUE(r.controller->DriftFlag);
  r.steps(4);
  EXPECT_EQ(r.source->clip, r.drift);
  EXPECT_FALSE(r.source->isPlaying());
  EXPECT_FALSE(r.controller->DriftFlag);

  r.drive();  // the next drift starts on the drift clip again
  r.steps(1);
  EXPECT_EQ(r.source->clip, r.drift);
  EXPECT_TRUE(r.source->isPlaying());
}

TEST(DriftScoring, ALoopingSourceKeepsTheDriftClipForTheWholeDrift) {
  DriftRig r;
  // The handover waits for the drift clip to end, and a looping source never ends it: 40 steps are
  // 0.8 s, eight times the clip's length.
  r.source->loop = true;
  r.drive();
  r.steps(40);
  EXPECT_EQ(r.source->clip, r.drift);
  EXPECT_TRUE(r.source->isPlaying());
  r.letGo();
  r.steps(52);
  EXPECT_FALSE(r.source->isPlaying());
}

// With the achievements control of a launched game in the world.
struct DriftAchievements : ::testing::Test {
  // Builds the rig here and not as a plain member, because its world depends on the mode. The
  // frame lets the new objects start, and the assertion then confirms that the mode is the one
  // asked for.
  void build(bool tutorial) {
    rig = std::make_unique<DriftRig>([tutorial](sbtest::TestWorld& t) {
      t.world.createObject("Achievements").addComponent<Laurelite::Main::AchievementsControl>();
      // A spawner in tutorial mode lays no road until the first tap; a normal run is told
      // here by having no spawner, which answers the same.
      if (tutorial) t.world.createObject("Spawner").addComponent<Spawner>();
    });
    rig->t.stepFrames(1);
    ASSERT_EQ(Spawner::instance && Spawner::instance->isTutorial, tutorial);
  }
  bool unlocked(int id) {
    return Laurelite::Main::AchievementsControl::Instance->ShowAchievementsState(id);
  }
  std::unique_ptr<DriftRig> rig;
};

TEST_F(DriftAchievements, ADriftMustPassAThresholdNotReachIt) {
  build(false);
  // Two steps bring 980 to exactly 1000, which must not unlock anything yet.
  rig->controller->intDriftScore = 980;
  rig->drive();
  rig->steps(2);
  EXPECT_EQ(rig->controller->intDriftScore, 1000);
  EXPECT_FALSE(unlocked(1));
  rig->steps(1);
  EXPECT_TRUE(unlocked(1)) << "1010 passes 1000";
}

TEST_F(DriftAchievements, AtMostOneIsLookedAtPerStepInTheirOrder) {
  build(false);
  // High enough to have passed all five thresholds by the last step, so only the limit of one per
  // step holds the later ones back. The inner loop also checks that those are still locked.
  rig->controller->intDriftScore = 50000;
  rig->drive();
  const int order[] = {1, 5, 9, 15, 17};
  for (int i = 0; i < 5; ++i) {
    rig->steps(1);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(unlocked(order[j]), j <= i) << "step " << i;
  }
}

TEST_F(DriftAchievements, ATutorialDriftScoresAndBanksButUnlocksNothing) {
  build(true);
  rig->controller->intDriftScore = 60000;
  rig->drive();
  // Twice the five steps that unlock everything in a normal run. They also raise the score to
  // 60100, which is banked as 12020.
  rig->steps(10);
  for (int id : {1, 5, 9, 15, 17}) EXPECT_FALSE(unlocked(id)) << id;
  rig->letGo();
  rig->steps(155);
  EXPECT_EQ(rig->controller->total_driftScore, 60100 / 5);
}

}  // namespace
