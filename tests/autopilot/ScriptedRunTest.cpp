/*
 * Plays timed input scripts against the run scene and checks the state the game ends up in. Each
 * test calls start first, then steps the world to moments between the script's events. Results are
 * read through collectRunSummary, the game's own singletons and the store, so these have to be
 * read after the scene is loaded. The scripts' times are seconds, and the steps in each test add
 * up along the same timeline.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/BackGroundSound.h"
#include "audio/changemusic.h"
#include "autopilot/InputScript.h"
#include "autopilot/ScriptedInput.h"
#include "content/HudNames.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "run/PauseMenu.h"
#include "run/RunSummary.h"
#include "vehicle/CarSelect.h"

namespace {

// Whole runs of scene 0 after the tutorial, played from input scripts as the program plays them.
struct ScriptedRun : ::testing::Test {
  sbtest::TestWorld t;

  // A script that did not parse stops here with its own error, before any scene is loaded.
  void start(const InputScript& script) {
    ASSERT_TRUE(script) << script.error;
    t.store().setInt(keys::Tutorial, 2);
    // Added before the scene loads, so the script's player is in place from the scene's first
    // frame.
    t.world.addSystem<ScriptedInput>(script);
    t.loadScene(content::kRunScene);
  }
  sb::GameObject& car() {
    return *CarSelect::instance->CarArray[CarSelect::instance->selected_car];
  }
  // Road under the car: a ray down from its middle that misses its own body.
  bool overRoad() {
    auto* physics = t.world.system<sb::PhysicsWorld>();
    // The ray starts 1 unit above the car's position and is 6 long, so it finds ground down to 5
    // units below that position. Without leaving out the car's body it could hit the car itself.
    return physics->raycast(car().transform().position() + sb::Vec3(0, 1, 0), {0, -1, 0}, 6.0f,
                            nullptr, car().getComponent<sb::RigidBody>());
  }
};

TEST_F(ScriptedRun, TheRecordedZigzagPassesTenPlatforms) {
  start(InputScript::load(std::string(SWITCHBACK_TEST_DATA) + "/zigzag.txt"));
  t.stepSeconds(20.0);
  const RunSummary s = collectRunSummary(t.world);
  EXPECT_EQ(s.phase, "Running");
  EXPECT_GE(s.platformsPassed, 10);
  EXPECT_EQ(s.score, s.platformsPassed);
  EXPECT_TRUE(overRoad());
}

TEST_F(ScriptedRun, PressingNothingStaysReadyWithTheCarOnTheRoad) {
  start(InputScript::parse(""));
  t.stepSeconds(10.0);
  const RunSummary s = collectRunSummary(t.world);
  EXPECT_EQ(s.phase, "Ready");
  EXPECT_TRUE(overRoad());
  EXPECT_GT(s.carPosition.y, 3.5f);
  // The speed is squared, so this allows less than 0.1 units per second.
  EXPECT_LT(s.carSquaredSpeed, 0.01f);
}

TEST_F(ScriptedRun, SteeringOffTheRoadEndsTheRunWithinTwoSecondsOfLeavingIt) {
  start(InputScript::parse("0.5 tap\n0.6 press gas\n1.5 press left\n"));
  // Negative means not seen yet; each is set once, to the time of the first frame that shows it.
  double left = -1.0, over = -1.0;
  for (int frame = 0; frame < 60 * 15 && over < 0.0; ++frame) {
    t.stepFrames(1);
    const double now = t.world.time().time;
    // Only frames after the steering begins at 1.5 count. Leaving the road is tested before the
    // end of the run, so both may fall in one frame and still satisfy the order checked below.
    if (left < 0.0 && now > 1.5 && !overRoad()) left = now;
    if (collectRunSummary(t.world).phase == "Over") over = now;
  }
  ASSERT_GT(left, 0.0) << "the car never left the road";
  ASSERT_GT(over, 0.0) << "the run never ended";
  EXPECT_GE(over, left);
  EXPECT_LE(over - left, 2.0) << "left the road at " << left << " s";
}

// The pause panel's buttons and the stall offer, reached by name as a player's clicks.
TEST_F(ScriptedRun, ClicksPauseResumeAndRestartTheRun) {
  start(
      InputScript::parse("0.5 tap\n0.6 press gas\n1.5 click pause\n3.5 click resume\n"
                         "5.0 click pause\n5.5 click restart\n"));
  // Now at 1.7 s, just after the pause click; the next step ends at 3.4 s, just before the resume
  // click at 3.5. The script's clock has to run on while the game is paused.
  t.stepSeconds(1.7);
  const sb::Vec3 pausedAt = car().transform().position();
  EXPECT_TRUE(PauseMenu::GameIsPaused);
  t.stepSeconds(1.7);
  EXPECT_EQ(car().transform().position(), pausedAt);
  t.stepSeconds(0.5);
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  EXPECT_NE(car().transform().position(), pausedAt);
  t.stepSeconds(2.0);
  // At 5.9 s the restart click has ended the run and also lifted the second pause.
  EXPECT_EQ(collectRunSummary(t.world).phase, "Over");
  EXPECT_FALSE(PauseMenu::GameIsPaused);
}

TEST_F(ScriptedRun, ClicksChooseATrackAndSwitchTheSoundWithoutStartingTheRun) {
  start(
      InputScript::parse("0.3 click settings\n0.6 click track4\n0.9 click music\n"
                         "1.2 click sfx\n1.5 click close-settings\n2.0 tap\n"));
  // Stops at 1.4 s, after the sound clicks but before the panel is closed at 1.5.
  t.stepSeconds(1.4);
  EXPECT_TRUE(changemusic::instance->isOpen());
  EXPECT_EQ(t.world.time().timeScale, 0.0f);
  t.stepSeconds(0.3);
  EXPECT_EQ(t.store().getInt(keys::choosensong), 4);
  EXPECT_EQ(t.store().getInt(keys::sfx), 0);
  EXPECT_EQ(BackGroundSound::instance->MusicSource1->clip->name, "Redline");
  // The chosen track is set as the clip even though the music is switched off.
  EXPECT_EQ(BackGroundSound::instance->MusicSource1->volume, 0.0f);
  EXPECT_FALSE(changemusic::instance->isOpen());
  EXPECT_EQ(collectRunSummary(t.world).phase, "Ready") << "the panel's clicks start no run";
  t.stepSeconds(0.5);
  EXPECT_EQ(collectRunSummary(t.world).phase, "Running");
}

TEST_F(ScriptedRun, TheEscapeKeyPausesAndResumes) {
  start(InputScript::parse("0.5 tap\n1.0 key escape\n2.0 key back\n"));
  t.stepSeconds(1.5);
  EXPECT_TRUE(PauseMenu::GameIsPaused);
  EXPECT_NE(t.world.find(content::hud::kPauseMenuUI), nullptr);
  t.stepSeconds(1.0);
  EXPECT_FALSE(PauseMenu::GameIsPaused);
  EXPECT_EQ(t.world.time().timeScale, 1.0f);
}

// A car braked to a stop gets its countdown and the offer, which ends the run.
TEST_F(ScriptedRun, ABrakedStopGetsTheCountdownAndTheOfferEndsTheRun) {
  // Gas is let go and the brake pressed at the same time, and the brake is held from then on.
  start(
      InputScript::parse("0.5 tap\n0.6 press gas\n2.0 release gas\n2.0 press brake\n"
                         "14.0 click offer\n"));
  t.stepSeconds(13.0);
  EXPECT_EQ(collectRunSummary(t.world).phase, "Running");
  // Squared again: under about 2.45 units per second counts as stopped, which leaves room for a
  // slow creep.
  EXPECT_LT(collectRunSummary(t.world).carSquaredSpeed, 6.0f);
  ASSERT_NE(t.world.find(content::hud::kRestartOffer), nullptr) << "offered once stopped";
  t.stepSeconds(1.5);
  EXPECT_EQ(collectRunSummary(t.world).phase, "Over");
}

}  // namespace
