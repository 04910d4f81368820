/*
 * Walks the tutorial of scene 0 from the start tap to its finish and checks what the player is
 * told, which pedals are lit, which answer, and whether time stands still. The fixture loads a
 * store with no tutorial value and taps once, so each flow test begins with four dead pedals.
 * Track volumes are entered by calling their trigger handlers directly, with no driving. A press
 * or release is seen only by the next frame, so a frame is stepped before its effect is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "TutorialRig.h"
#include "achievements/FinishTutorial.h"
#include "economy/PersistentKeys.h"
#include "platform/input/Key.h"
#include "track/Spawner.h"
#include "tutorial/Tutorial.h"

namespace tutorialtest {
namespace {

// How a stored "Tutorial" value starts scene 0.
struct StoredValue {
  const char* name;
  int stored;  // < 0: missing
  bool tutorial;
};

class TutorialStart : public ::testing::TestWithParam<StoredValue> {};

// The track is checked before the tap and the HUD after it, because start() also steps the frame
// in which the tap is seen.
TEST_P(TutorialStart, LaysTheTutorialUntilItIsFinished) {
  TutorialRig r;
  r.load(GetParam().stored);
  EXPECT_EQ(Spawner::instance->isTutorial, GetParam().tutorial);
  EXPECT_EQ(r.t.world.find("Tutorial") != nullptr, GetParam().tutorial);
  r.start();
  EXPECT_EQ(r.pedal(kGas).activeSelf(), GetParam().tutorial);
  EXPECT_EQ(r.hud().controls->activeSelf(), !GetParam().tutorial);
  EXPECT_EQ(r.hud().TutorialPannel->activeSelf(), GetParam().tutorial);
}

// Only 2 counts as finished: missing, 0 and 1 all lay the tutorial again. The lambda turns each
// name into the test's suffix, so names must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Stores, TutorialStart,
                         ::testing::Values(StoredValue{"missing", -1, true},
                                           StoredValue{"zero", 0, true},
                                           StoredValue{"one", 1, true},
                                           StoredValue{"finished", 2, false}),
                         [](const auto& c) { return std::string(c.param.name); });

struct TutorialFlow : ::testing::Test, TutorialRig {
  void SetUp() override {
    load();
    start();
  }
  // Counts pedals that take touches, whether or not they are lit, since a pedal can be lit before
  // it answers.
  int respondingCount() {
    int n = 0;
    for (Pedal p : {kGas, kBrake, kLeft, kRight}) n += responds(p) ? 1 : 0;
    return n;
  }
};

TEST_F(TutorialFlow, TheStartTapShowsTheDeadPedalsThenLightsTheGasAndTwoSecondsLaterItAnswers) {
  for (Pedal p : {kGas, kBrake, kLeft, kRight}) {
    EXPECT_TRUE(pedal(p).activeSelf()) << p;
    EXPECT_FALSE(lit(p)) << p;
  }
  EXPECT_EQ(respondingCount(), 0);
  EXPECT_EQ(instruction(), "get ready to drive!");
  EXPECT_EQ(hud().TutorialPannel->getComponent<sb::Animator>()->currentState(), "Tutorial");

  // A press on a dead pedal, by finger or key, does nothing.
  press(kGas);
  t.world.input().queueKey(sb::Key::Up, true);
  t.stepFrames(1);
  EXPECT_EQ(car().rearDriverW->motorTorque, 0.0f);
  // Finger and key are both let go here, so the torque at the end can only come from the later key
  // press.
  release(kGas);
  t.world.input().queueKey(sb::Key::Up, false);

  // Three seconds in, the gas is lit but still dead; two more and it answers. The tests below that
  // step five seconds rely on this.
  t.stepSeconds(3.0);
  EXPECT_EQ(instruction(), "tap the gas to speed up");
  EXPECT_TRUE(lit(kGas));
  EXPECT_FALSE(lit(kBrake) || lit(kLeft) || lit(kRight));
  EXPECT_EQ(respondingCount(), 0);
  EXPECT_FALSE(frozen());
  t.stepSeconds(2.0);
  EXPECT_TRUE(responds(kGas));
  EXPECT_EQ(respondingCount(), 1);
  t.world.input().queueKey(sb::Key::Up, true);
  t.stepFrames(1);
  EXPECT_NE(car().rearDriverW->motorTorque, 0.0f);
}

TEST_F(TutorialFlow, TheRightTurnVolumeFreezesAndOnlyGasAndRightAnswerTogether) {
  t.stepSeconds(5.0);
  enter("TurnRight");
  EXPECT_EQ(instruction(), "tap the gas and right arrow to turn");
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(lit(kGas) && lit(kRight));
  EXPECT_FALSE(lit(kBrake) || lit(kLeft));
  EXPECT_TRUE(responds(kGas) && responds(kRight));
  EXPECT_FALSE(responds(kBrake) || responds(kLeft));
  EXPECT_TRUE(pedals().turning_right);

  // The gas alone lets time run for the press's frame only: the watch wants the arrow too.
  press(kGas);
  // The press starts time again and the turn watch then stops it, so a single frame would not show
  // the lasting state.
  t.stepFrames(2);
  EXPECT_TRUE(frozen());
  press(kRight);
  t.stepFrames(2);
  EXPECT_FALSE(frozen());
  EXPECT_EQ(car().m_horizontalInput, 1.0f);
  release(kRight);
  t.stepFrames(1);
  EXPECT_TRUE(frozen());
}

TEST_F(TutorialFlow, InABendTheDriftKeepsTheBendsPedalsLitAndLettingGoNoLongerFreezes) {
  t.stepSeconds(5.0);
  enter("TurnLeft");
  press(kGas);
  press(kLeft);
  t.stepFrames(2);
  ASSERT_FALSE(frozen());
  enter("Drift");
  // With both turn flags down the watch asks for nothing, which is why letting go of the arrow and
  // the gas below leaves time running.
  EXPECT_FALSE(pedals().turning_left || pedals().turning_right);
  EXPECT_EQ(instruction(), "tap the brake to start drifting");
  // A drift scores only with the gas and an arrow held: the bend's stay lit and answering.
  for (Pedal p : {kBrake, kGas, kLeft}) {
    EXPECT_TRUE(lit(p)) << p;
    EXPECT_TRUE(responds(p)) << p;
  }
  EXPECT_FALSE(lit(kRight));
  press(kBrake);
  t.stepFrames(1);
  EXPECT_FALSE(frozen());
  release(kLeft);
  release(kGas);
  t.stepFrames(3);
  EXPECT_FALSE(frozen());
}

// No turn came before this drift, so there are no bend pedals to keep, and even the gas that was
// answering goes dead.
TEST_F(TutorialFlow, OnAStraightTheDriftLightsOnlyTheBrake) {
  t.stepSeconds(5.0);
  enter("Drift");
  EXPECT_TRUE(lit(kBrake));
  EXPECT_TRUE(responds(kBrake));
  for (Pedal p : {kGas, kLeft, kRight}) {
    EXPECT_FALSE(lit(p)) << p;
    EXPECT_FALSE(responds(p)) << p;
  }
}

TEST_F(TutorialFlow, TheStraightVolumeLetsGoOfTheSteeringEvenWithTheArrowHeld) {
  t.stepSeconds(5.0);
  enter("TurnRight");
  press(kGas);
  press(kRight);
  t.stepFrames(2);
  enter("NoTurnAfterRight");
  // Read without stepping a frame: the volume itself drops the steering from 1 to 0 while the
  // finger is still on the arrow.
  EXPECT_EQ(car().m_horizontalInput, 0.0f);
  EXPECT_FALSE(pedals().turning_right);
  EXPECT_FALSE(responds(kRight) || responds(kLeft));
  EXPECT_TRUE(responds(kGas));
  // The gas is still held at this point, yet time stops: only a new press starts it again.
  EXPECT_TRUE(frozen());
  EXPECT_EQ(instruction(), "tap the gas to speed up");
  EXPECT_TRUE(lit(kGas));
  EXPECT_FALSE(lit(kRight));
  // The held arrow no longer counts: the watch is off, and the next press of the gas goes.
  release(kGas);
  // The release needs a frame of its own, so that the next press counts as a new one.
  t.stepFrames(1);
  press(kGas);
  t.stepFrames(2);
  EXPECT_FALSE(frozen());
  EXPECT_EQ(car().m_horizontalInput, 0.0f);
}

// Entered right after the tap, before even the gas would answer, so all four answering is the
// volume's own doing.
TEST_F(TutorialFlow, AfterTheFinalVolumeInstructionsStillChangeButNothingFreezes) {
  enter("Final");
  EXPECT_EQ(respondingCount(), 4);
  enter("TurnLeft");
  EXPECT_EQ(instruction(), "tap the gas and left arrow to turn");
  EXPECT_TRUE(lit(kLeft) && lit(kGas));
  EXPECT_FALSE(frozen());
  t.stepFrames(3);  // the turn watch sees neither gas nor arrow, and still does not freeze
  EXPECT_FALSE(frozen());
}

TEST_F(TutorialFlow, TheFinishingLineTwiceStoresTwoAgainAndAwardsZeroOnce) {
  enter("Finish");
  enter("Finish");
  EXPECT_EQ(t.store().getInt(keys::Tutorial), keys::kTutorialFinished);
  // Owned achievements are kept as a product of primes, and achievement 0 has the prime 2. One
  // award gives 2; a second would give 4.
  EXPECT_EQ(t.store().getInt(keys::OwnedAchiv[0]), 2);
  EXPECT_EQ(hud().GameOverr->text, "congrats!");
  EXPECT_EQ(instruction(), "perfect ! you finish the tutorial !");
  EXPECT_FALSE(lit(kGas) || lit(kBrake) || lit(kLeft) || lit(kRight));
}

// A replay after StartTutorial: achievement 0 is already there, and its set is not touched.
TEST(TutorialReplay, StartTutorialBringsTheTutorialBackAndItsFinishAwardsNothingNew) {
  TutorialRig r;
  r.load(2);
  // Read from the store because the load may already have awarded something; the checks below
  // compare against this number.
  const int owned = r.t.store().getInt(keys::OwnedAchiv[0]);
  ::Tutorial& replay = r.t.world.createObject("Replay").addComponent<::Tutorial>();
  replay.StartTutorial();
  EXPECT_EQ(r.t.store().getInt(keys::Tutorial), 1);

  // Awards achievement 0 by hand, as if from an earlier finish, which multiplies the product by
  // its prime 2.
  FinishTutorial::GetAchievementss(0);
  const int withZero = r.t.store().getInt(keys::OwnedAchiv[0]);
  EXPECT_EQ(withZero, owned * 2);
  r.hud().GameReset();
  // The reset reloads the scene, so the new Spawner is read only after the frames that carry this
  // out.
  r.t.stepFrames(2);
  ASSERT_TRUE(Spawner::instance->isTutorial);
  r.enter("Finish");
  EXPECT_EQ(r.t.store().getInt(keys::Tutorial), keys::kTutorialFinished);
  EXPECT_EQ(r.t.store().getInt(keys::OwnedAchiv[0]), withZero);
}

}  // namespace
}  // namespace tutorialtest
