/*
 * Checks the pedals object by calling its methods and setting its flags directly, where the flow
 * tests go through track volumes. Pressing and releasing drive the freeze, the turn flags tell a
 * per-frame watch what to demand, and lighting a pedal is separate from letting it take touches.
 * Setup runs past the opening five seconds, so the gas is already lit and answering when a test
 * begins.
 */
#include <gtest/gtest.h>

#include "TutorialRig.h"
#include "tutorial/TutorialPedals.h"

namespace tutorialtest {
namespace {

struct TutorialPedal : ::testing::Test, TutorialRig {
  void SetUp() override {
    load();
    start();
    t.stepSeconds(5.0);
  }
};

TEST_F(TutorialPedal, ReleasedAfterTheFinalStretchLeavesTimeRunningAndPressedEndsAFreeze) {
  pedals().ButtonRelased();
  EXPECT_TRUE(frozen());
  pedals().ButtonPressed();
  EXPECT_FALSE(frozen());
  // The flag takes away only the freeze on release; time was already running again from the press
  // above.
  pedals().final = true;
  pedals().ButtonRelased();
  EXPECT_FALSE(frozen());
}

// What the turn watch asks for, and whether what the car does meets it.
struct Watch {
  const char* name;
  bool right, left;
  // Full lock is exactly 1 to the right and -1 to the left; 0.99 does not satisfy the watch.
  float steering;
  bool gas;
  bool freezes;
};

class TurnWatch : public TutorialPedal, public ::testing::WithParamInterface<Watch> {};

TEST_P(TurnWatch, FreezesUnlessTheArrowAndTheGasAreBothHeld) {
  const Watch& w = GetParam();
  pedals().turning_right = w.right;
  pedals().turning_left = w.left;
  for (int frame = 0; frame < 3; ++frame) {
    // Time is set running at the top of each pass, so a freeze seen below comes from this frame's
    // watch and is not left over from the last. Steering and gas are set on the car itself, which
    // allows values a pedal cannot give.
    pedals().ButtonPressed();
    car().m_horizontalInput = w.steering;
    w.gas ? car().Accelerate() : car().RELEASETheGass();
    t.stepFrames(1);
    EXPECT_EQ(frozen(), w.freezes) << "frame " << frame;
  }
}

// When both turns are asked for, only the right one is checked: steering 1 passes and -1 freezes.
// With no turn asked for, even a missing gas does not freeze.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnWatch,
    ::testing::Values(Watch{"RightWithGas", true, false, 1.0f, true, false},
                      Watch{"LeftWithGas", false, true, -1.0f, true, false},
                      Watch{"LeftWithoutGas", false, true, -1.0f, false, true},
                      Watch{"LeftAskedRightHeld", false, true, 1.0f, true, true},
                      Watch{"BothAskedRightWins", true, true, 1.0f, true, false},
                      Watch{"BothAskedLeftHeld", true, true, -1.0f, true, true},
                      Watch{"NearlyFullLockIsNotFull", true, false, 0.99f, true, true},
                      Watch{"NoTurnAskedNothingHeld", false, false, 0.0f, false, false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TutorialPedal, AWithheldGasFreezesEveryFrameUntilThePedalIsPressedAgain) {
  pedals().turning_left = true;
  pedals().ActiveGas();
  // The left arrow is still dead after setup, so it must be made to answer before the press.
  pedals().ActiveLeft();
  press(kLeft);
  t.stepFrames(1);
  for (int i = 0; i < 5; ++i) {
    t.stepFrames(1);
    EXPECT_TRUE(frozen()) << i;
  }
  press(kGas);
  t.stepFrames(1);
  EXPECT_FALSE(frozen());
}

TEST_F(TutorialPedal, NoTurnZeroesTheHeldArrowUntilTheNextPressSetsItAgain) {
  pedals().ActivRight();
  press(kRight);
  t.stepFrames(1);
  ASSERT_EQ(car().m_horizontalInput, 1.0f);
  pedals().NoTurn();
  EXPECT_EQ(car().m_horizontalInput, 0.0f);
  EXPECT_FALSE(responds(kRight));
  // The finger is lifted and a frame stepped before the arrow answers again, so the steering of 1
  // below comes from a new press.
  release(kRight);
  t.stepFrames(1);
  pedals().ActivRight();
  press(kRight);
  t.stepFrames(1);
  EXPECT_EQ(car().m_horizontalInput, 1.0f);
}

TEST_F(TutorialPedal, HighlightsAndTouchesGoByPedal) {
  // Setup leaves the gas lit and answering, so both states are cleared before the brake is set.
  pedals().ButtonOff();
  pedals().DeActiveAll();
  pedals().BrakeButton();
  pedals().ActiveBrake();
  EXPECT_TRUE(lit(kBrake));
  EXPECT_FALSE(lit(kGas) || lit(kLeft) || lit(kRight));
  // Both images of the pedal take the touches, and only that pedal's.
  for (Pedal p : {kGas, kBrake, kLeft, kRight})
    for (std::size_t child : {0u, 1u})
      EXPECT_EQ(pedal(p).child(child).getComponent<sb::Image>()->touchTarget, p == kBrake)
          << p << " " << child;
  pedals().ButtonOff();
  EXPECT_FALSE(lit(kBrake));
}

}  // namespace
}  // namespace tutorialtest
