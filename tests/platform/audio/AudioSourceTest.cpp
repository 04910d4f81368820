/*
 * Plays silent clips in a test world and counts the frames until a source falls quiet. A frame
 * lasts 1/8 s, so an expected time is a number of frames divided by eight, and no real sound or
 * clock is needed. The fixture gives every test a speaker with a one-second clip, which lasts
 * eight frames at pitch 1.
 */
#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

std::shared_ptr<const sb::AudioClip> silence(float seconds) {
  auto clip = std::make_shared<sb::AudioClip>();
  // At this rate a sample lasts one millisecond, so 0.3 s is 300 samples.
  clip->sampleRate = 1000;
  clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
  return clip;
}

struct Sound : ::testing::Test {
  sbtest::TestWorld t{1, 0.125f};  // exact in binary, so the ends fall on frames
  sb::AudioSource* source = nullptr;
  void SetUp() override {
    source = &t.world.createObject("Speaker").addComponent<sb::AudioSource>();
    source->clip = silence(1.0f);
  }
  // Frames until the source stops playing, up to a limit.
  int framesPlaying(int limit = 100) {
    int n = 0;
    // The limit ends the count for a source that never stops, which then shows up as a wrong
    // number instead of a hang.
    while (source->isPlaying() && n < limit) {
      t.stepFrames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(Sound, AClipEndsAfterItsLengthOverThePitch) {
  struct Case {
    float pitch;
    int frames;  // of 1/8 s
  };
  // Pitch 3 ends the clip after 0.333 s, or 2.67 frames, so the source is first seen stopped after
  // the third.
  for (Case c : {Case{1.0f, 8}, Case{2.0f, 4}, Case{0.5f, 16}, Case{3.0f, 3}}) {
    source->pitch = c.pitch;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(framesPlaying(), c.frames) << "pitch " << c.pitch;
  }
}

TEST_F(Sound, ALoopGoesOnAndStopEndsIt) {
  source->loop = true;
  source->play();
  // 26 frames are 3.25 s: three whole passes and 0.25 s of the fourth. The 0.75 s left of that
  // pass make the six frames expected below.
  t.stepFrames(26);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->playbackTime(), 0.25f, 1e-4f);
  source->loop = false;  // the running pass is the last one
  EXPECT_EQ(framesPlaying(), 6);
  source->loop = true;
  source->play();
  t.stepFrames(3);
  source->stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Sound, PausingHoldsThePlaceAndTheGamesTimeScaleDoesNot) {
  source->play();
  t.stepFrames(3);
  source->pause();
  EXPECT_FALSE(source->isPlaying());
  t.stepFrames(20);
  source->unPause();
  EXPECT_NEAR(source->playbackTime(), 0.375f, 1e-4f);
  // Three frames put the place at 0.375 s, so 0.625 s or five frames remain, and they must pass
  // even at time scale zero.
  t.world.setTimeScale(0.0f);  // a frozen game still sounds
  EXPECT_EQ(framesPlaying(), 5);
}

TEST_F(Sound, OneShotsPlayOverTheClipAndTheApplicationPauseHoldsEverything) {
  source->play();
  source->playOneShot(silence(0.3f));
  t.stepFrames(5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->playbackTime(), 0.625f, 1e-4f) << "the one-shot did not restart the clip";

  auto* audio = t.world.system<sb::AudioSystem>();
  // Unlike pause(), this hold leaves isPlaying true. The clip stood at 0.625 s, so three frames
  // remain however long the hold lasts.
  audio->setApplicationPaused(true);
  t.stepFrames(50);
  EXPECT_TRUE(source->isPlaying());
  audio->setApplicationPaused(false);
  EXPECT_EQ(framesPlaying(), 3);
}

TEST_F(Sound, HidingTheObjectStopsItsSoundAndAHiddenSourceDoesNotStart) {
  source->loop = true;
  source->play();
  // Neither the loop nor this 16-frame one-shot would end by itself within the three frames
  // stepped, so only hiding can silence the source.
  source->playOneShot(silence(2.0f));
  t.stepFrames(2);
  source->gameObject().setActive(false);
  t.stepFrames(1);
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_FALSE(source->isPlaying());
  source->gameObject().setActive(true);
  source->play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(Sound, NothingToPlayIsNotPlaying) {
  source->clip = nullptr;
  source->play();
  source->playOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  // A clip without samples counts as nothing to play, just like a null one.
  source->clip = std::make_shared<sb::AudioClip>();
  source->play();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
