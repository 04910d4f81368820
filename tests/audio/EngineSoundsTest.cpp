/*
 * Checks how the engine's pitch follows the gas and the car's speed, and when the engine and drift
 * sources are audible. EngineRig isolates the pitch logic by setting the car's inputs by hand and
 * stepping frames. The later tests load the whole run scene, where the stored effects setting
 * decides the starting volumes, and the tap and the end of the run start and stop the engine.
 */
#include <gtest/gtest.h>

#include "audio/DrfitSound.h"
#include "audio/EngineSounds.h"
#include "content/CarSoundClips.h"
#include "content/HudNames.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "run/GameScript.h"
#include "vehicle/SimpleCarController.h"

namespace {

// The engine sound beside a car controller whose inputs and last measured speed are set by hand
// (it has no body, so its physics step leaves the speed alone).
struct EngineRig {
  explicit EngineRig(float frameTime = 1.0f / 60.0f) : t(1, frameTime) {
    car = &t.world.createObject("Car").addComponent<SimpleCarController>();
    source = &t.world.createObject("EngineSource").addComponent<sb::AudioSource>();
    sb::GameObject& holder = t.world.createObject("EngineSounds");
    // The holder stays inactive until the source is assigned, so that EngineSounds does not wake
    // without it.
    holder.setActive(false);
    engine = &holder.addComponent<EngineSounds>();
    engine->MusicSource2 = *source;
    holder.setActive(true);
  }
  // Counts frames until the gas part satisfies the condition. If it never does, the count returned
  // is the limit, which then fails the caller's comparison.
  int framesUntil(bool (*done)(float), int limit = 2000) {
    int n = 0;
    while (!done(engine->extra_pitch) && n < limit) {
      t.stepFrames(1);
      ++n;
    }
    return n;
  }
  sbtest::TestWorld t;
  SimpleCarController* car = nullptr;
  sb::AudioSource* source = nullptr;
  EngineSounds* engine = nullptr;
};

// The climb to 0.6 takes about 600 frames, or 0.001 a frame, and the fall from there to -0.1 about
// 140, or 0.7 / 140 = 0.005 a frame. The counts are the same at both frame times, so the step must
// not be scaled by elapsed time.
TEST(EngineSounds, TheGasPartClimbsAndFallsByFramesWhateverTheFrameTime) {
  for (float frameTime : {1.0f / 60.0f, 1.0f / 20.0f}) {
    EngineRig r(frameTime);
    r.car->Acclerate = true;
    const int up = r.framesUntil([](float p) { return p >= 0.6f; });
    EXPECT_NEAR(up, 600, 2) << frameTime;
    r.t.stepFrames(50);
    EXPECT_GE(r.engine->extra_pitch, 0.6f);
    // The bound is tested before a step is added, so the value may pass it by up to one step:
    // 0.001 at the top and 0.005 at the bottom.
    EXPECT_LT(r.engine->extra_pitch, 0.602f) << "stops just over the top";
    r.car->Acclerate = false;
    const int down = r.framesUntil([](float p) { return p <= -0.1f; });
    EXPECT_NEAR(down, 140, 2) << frameTime;
    r.t.stepFrames(50);
    EXPECT_GT(r.engine->extra_pitch, -0.106f) << "stops just under the bottom";
  }
}

TEST(EngineSounds, PitchIsTheGasPartPlusTheSquaredSpeedOver300PlusAHalf) {
  struct Case {
    bool gas;
    float extraBefore;  // the frame's own step moves it first, unless it sits at its bound
    float squaredSpeed;
    float pitch;
  };
  // Without gas 0.005 drops by 0.005 to 0, so a squared speed of 150 gives 0 + 150 / 300 + 0.5 =
  // 1.0. The last two rows start at their bounds and do not move, which gives about 1.433 and 0.4.
  const Case cases[] = {
      {false, 0.005f, 0.0f, 0.5f},
      {false, 0.005f, 150.0f, 1.0f},
      {true, 0.6f, 100.0f, 0.6f + 100.0f / 300.0f + 0.5f},
      {false, -0.1f, 0.0f, 0.4f},
  };
  for (const Case& c : cases) {
    EngineRig r;
    r.car->Acclerate = c.gas;
    r.car->current_velocity = c.squaredSpeed;
    r.engine->extra_pitch = c.extraBefore;
    r.t.stepFrames(1);
    EXPECT_NEAR(r.source->pitch, c.pitch, 1e-6f) << c.squaredSpeed << " " << c.extraBefore;
  }
}

TEST(EngineSounds, PlaySoundPlaysTheGivenClipAndStopSoundStopsIt) {
  EngineRig r;
  r.source->loop = true;
  r.engine->PlaySound(content::engineClip());
  r.t.stepFrames(30);
  EXPECT_EQ(r.source->clip, content::engineClip());
  EXPECT_TRUE(r.source->isPlaying());
  r.engine->StopSound();
  EXPECT_FALSE(r.source->isPlaying());
}

// Scene 0: the run controller seeds "sfx" before either sound first runs, so a first launch
// has sound; a stored 0 silences both until the effects switch turns them on.
TEST(CarSoundsInRun, EffectsSwitchedOffStartBothSourcesSilent) {
  struct Case {
    const char* what;
    int sfx;  // -1: a first launch, nothing stored
    float engine, drift;
  };
  const Case cases[] = {{"first launch", -1, 0.035f, 0.4f},
                        {"effects on", 1, 0.035f, 0.4f},
                        {"effects off", 0, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    sbtest::TestWorld t;
    // The setting must be in the store before the scene loads, since the sources take their
    // starting volume from it.
    if (c.sfx >= 0) t.store().setInt(keys::sfx, c.sfx);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    EXPECT_FLOAT_EQ(EngineSounds::instance->MusicSource2->volume, c.engine) << c.what;
    EXPECT_FLOAT_EQ(DrfitSound::instance->MusicSource->volume, c.drift) << c.what;
    EXPECT_EQ(DrfitSound::instance->MusicSource->clip, content::driftClip()) << c.what;
  }
}

TEST(CarSoundsInRun, TheEngineStartsAfterTheTapRisesWithTheCarAndStopsAtGameOver) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);
  const sb::AudioSource& engine = *EngineSounds::instance->MusicSource2;
  t.stepSeconds(0.5);
  t.tap();
  t.stepSeconds(0.15);
  // The two checks bracket the start: still silent 0.15 s after the tap, playing by 0.25 s.
  EXPECT_FALSE(engine.isPlaying());
  t.stepSeconds(0.1);
  EXPECT_TRUE(engine.isPlaying());
  EXPECT_EQ(engine.clip, content::engineClip());
  const float idle = engine.pitch;
  // At rest the sum is -0.1 + 0 + 0.5 = 0.4.
  EXPECT_NEAR(idle, 0.4f, 0.01f) << "settled at the bottom of the gas part, standing";

  sb::GameObject& gas = *t.world.find(content::hud::kGasPedal);
  t.press(gas, 1);
  float last = idle;
  for (int i = 0; i < 4; ++i) {
    t.stepSeconds(0.5);
    EXPECT_GT(engine.pitch, last + 0.02f) << "after " << (i + 1) * 0.5 << " s of gas";
    last = engine.pitch;
  }
  // Pointer 2 holds the right pedal while pointer 1 stays on the gas, until the run ends. The
  // frame limit keeps the loop finite if it never does.
  t.press(*t.world.find(content::hud::kRightPedal), 2);
  for (int i = 0; i < 600 && !GameScript::instance->gameOver; ++i) t.stepFrames(1);
  ASSERT_TRUE(GameScript::instance->gameOver);
  EXPECT_FALSE(engine.isPlaying());
}

}  // namespace
