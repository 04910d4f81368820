/*
 * Checks when a car standing still sets off the 3, 2, 1 countdown and the restart offer, and what
 * calls them off. The helper forces the car's velocity before each frame, steps the world, and
 * reads the number objects' animators and the offer's active flag. Times are counted in frames of
 * 0.02 s, 50 to the second. A test must call start() first, as nothing counts before the first
 * tap.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "run/CarStopped.h"
#include "run/PauseRig.h"

namespace {

// One physics step a frame, so the speed set before a frame is the speed the watch reads.
struct Stall : pausetest::PauseRig {
  explicit Stall(bool tutorialDone = true) : PauseRig(0.02f, tutorialDone) {}

  // Searches the world anew on each call. The world must hold a CarStopped, because the result is
  // dereferenced.
  CarStopped& watch() {
    CarStopped* found = nullptr;
    t.world.forEachComponent([&](sb::Component& c) {
      if (auto* s = dynamic_cast<CarStopped*>(&c)) found = s;
    });
    return *found;
  }
  // Holds the car at velocity `v` for `frames` frames.
  void drive(sb::Vec3 v, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Set again before every frame, so whatever the last step did to the velocity does not carry
      // over.
      body().setVelocity(v);
      t.stepFrames(1);
    }
  }
  void stand(int frames) { drive(sb::Vec3(0.0f), frames); }
  // Whether the number has been played and is still within its second.
  static bool playing(const sb::Ref<sb::GameObject>& number) {
    const auto* a = number->getComponent<sb::Animator>();
    // All three number objects use the state name "three"; the object, not the state, tells which
    // number is showing.
    return a->isPlaying() && a->currentState() == "three";
  }
  bool three() { return playing(watch().three); }
  bool two() { return playing(watch().two); }
  bool one() { return playing(watch().one); }
  bool offered() { return watch().restart->activeSelf(); }
  // Frames (of 0.02 s) until the countdown's first number, standing still; -1 if none in `limit`.
  int framesToThree(int limit) {
    for (int n = 1; n <= limit; ++n) {
      stand(1);
      // The frame that brings up the number is included in n and already spent, so later waits
      // count from it.
      if (three()) return n;
    }
    return -1;
  }
};

constexpr int kThreeSeconds = 150;

// (2, 1, 1) squares to exactly 6; 2.4516 squares to just over 6.01.
TEST(CarStopped, ASquaredSpeedOfExactlySixIsSlowAndSixPointOhOneResetsTheWatch) {
  struct Case {
    sb::Vec3 velocity;
    bool counts;
  };
  for (const Case& c : {Case{{2.0f, 1.0f, 1.0f}, true}, Case{{2.4516f, 0.0f, 0.0f}, false}}) {
    Stall s;
    s.start();
    // 155 frames is 3.1 s: past the start of the countdown, but still inside the first number's
    // second.
    s.drive(c.velocity, kThreeSeconds + 5);
    EXPECT_EQ(s.three(), c.counts) << glm::dot(c.velocity, c.velocity);
  }
}

TEST(CarStopped, TwoPointNineSecondsSlowThenOneFastFrameStartsTheFullThreeSecondsAgain) {
  Stall s;
  s.start();
  // 145 frames is 2.9 s. Without a reset the number would come about 5 frames after the fast one.
  s.stand(145);
  s.drive({3.0f, 0.0f, 0.0f}, 1);
  // The car moves at 3, so a value above 6 shows that current_velocity holds the squared speed,
  // here about 9.
  ASSERT_GT(s.car().current_velocity, 6.0f);
  const int frames = s.framesToThree(400);
  // The fast frame's own time counts: 149 more frames make 3 s, give or take the float sum.
  EXPECT_GE(frames, 148);
  EXPECT_LE(frames, 151);
}

TEST(CarStopped, CountsThreeTwoOneASecondApartAndOffersTheRestartAtThreeSeconds) {
  Stall s;
  s.start();
  const int frames = s.framesToThree(400);
  EXPECT_GE(frames, kThreeSeconds - 1);
  EXPECT_LE(frames, kThreeSeconds + 2);
  EXPECT_FALSE(s.two());
  // 48 frames is 0.96 s, just short of the second number; 3 more make 1.02 s.
  s.stand(48);
  EXPECT_FALSE(s.two());
  s.stand(3);
  EXPECT_TRUE(s.two()) << "2 one second after 3";
  EXPECT_FALSE(s.one());
  s.stand(50);
  EXPECT_TRUE(s.one()) << "1 two seconds after 3";
  EXPECT_FALSE(s.offered());
  s.stand(50);
  EXPECT_TRUE(s.offered()) << "the offer three seconds after 3";
  EXPECT_EQ(s.watch().restart->getComponent<sb::Animator>()->currentState(), "two");
  s.stand(300);
  EXPECT_TRUE(s.offered()) << "the watch waits for speed before it counts again";
}

TEST(CarStopped, SpeedCallsTheCountdownOffAndTakesTheOfferAway) {
  Stall s;
  s.start();
  ASSERT_GT(s.framesToThree(400), 0);
  s.stand(60);
  ASSERT_TRUE(s.two());
  s.drive({4.0f, 0.0f, 0.0f}, 1);
  // The last number was due 2 s after the first; 1.2 s, the fast frame and another 1.2 s pass that
  // moment without it.
  s.stand(60);
  EXPECT_FALSE(s.one()) << "the numbers still to come are cancelled";

  ASSERT_GT(s.framesToThree(400), 0);
  s.stand(160);
  ASSERT_TRUE(s.offered());
  s.drive({4.0f, 0.0f, 0.0f}, 1);
  EXPECT_FALSE(s.offered());
}

TEST(CarStopped, NoCountdownBeforeTheTapOrInTheTutorial) {
  {
    // The braces end this rig before the tutorial one is built, so the two worlds never live side
    // by side.
    Stall s;
    s.stand(400);
    EXPECT_FALSE(s.three()) << "before the first tap";
  }
  Stall s(false);
  s.start();
  for (int i = 0; i < 400; ++i) {
    s.t.world.setTimeScale(1.0f);  // let the clock run through the tutorial's freezes
    s.stand(1);
    ASSERT_FALSE(s.three()) << "frame " << i;
  }
}

TEST(CarStopped, APauseHoldsTheCountdownWhereItIs) {
  Stall s;
  s.start();
  ASSERT_GT(s.framesToThree(400), 0);
  s.menu().Pause();
  // 200 frames would be 4 s, enough for the whole countdown had the pause not held it.
  s.stand(200);
  EXPECT_FALSE(s.two());
  s.menu().Resume();
  // 52 frames is 1.04 s, so the second number arrives as if the pause had taken no time.
  s.stand(52);
  EXPECT_TRUE(s.two());
}

TEST(CarStopped, GameOverCancelsTheNumbersStillToComeAndLeavesAShownOfferUp) {
  {
    Stall s;
    s.start();
    ASSERT_GT(s.framesToThree(400), 0);
    s.run().GameOver();
    // 4 s would have brought both the second number and the offer.
    s.stand(200);
    EXPECT_FALSE(s.two());
    EXPECT_FALSE(s.offered());
  }
  Stall o;
  o.start();
  ASSERT_GT(o.framesToThree(400), 0);
  o.stand(160);
  ASSERT_TRUE(o.offered());
  o.run().GameOver();
  o.stand(100);
  EXPECT_TRUE(o.offered());
}

TEST(CarStopped, TheOfferEndsTheRun) {
  Stall s;
  s.start();
  ASSERT_GT(s.framesToThree(400), 0);
  s.stand(160);
  s.click(content::hud::kRestartOffer);
  EXPECT_TRUE(s.run().gameOver);
  // Taking the offer also hides it, unlike a game over from elsewhere, which leaves it up.
  EXPECT_FALSE(s.offered());
  EXPECT_EQ(s.timeScale(), 1.0f);
}

}  // namespace
