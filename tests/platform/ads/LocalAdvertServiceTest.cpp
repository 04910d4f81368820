// The house advert service on its own: loading, readiness, each way an advert can end, the skip
// the player may take, and every sound held while an advert runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

// Writes each callback down as one line of text, so a test can compare the order and the content
// of the events together. It is a component so that the world owns it and the service can be given
// a reference to it.
struct Heard : sb::Component, sb::AdvertListener {
  std::vector<std::string> calls;
  void onAdvertReady(std::string_view p) override { calls.push_back("ready " + std::string(p)); }
  void onAdvertError(std::string_view m) override { calls.push_back("error " + std::string(m)); }
  void onAdvertStart(std::string_view p) override { calls.push_back("start " + std::string(p)); }
  void onAdvertFinish(std::string_view p, sb::AdvertResult r) override {
    // Indexed by the result's numeric value, so these words must stay in the order of
    // AdvertResult's enumerators.
    static const char* kResults[] = {"finished", "skipped", "failed"};
    calls.push_back("finish " + std::string(p) + " " + kResults[static_cast<int>(r)]);
  }
};

// A world holding just the advert service and one listener, with the outcome scripted by the
// caller. The member order matters: service and heard are both made from world, so world must be
// declared first.
struct Adverts {
  sb::World world;
  sb::LocalAdvertService& service;
  Heard& heard;
  explicit Adverts(sb::AdvertOutcome outcome)
      : world(std::make_unique<sb::MemoryStore>(), 1),
        service(world.addSystem<sb::LocalAdvertService>(sb::LocalAdvertSettings{outcome})),
        heard(world.createObject("Listener").addComponent<Heard>()) {
    service.addListener(heard, sb::Ref<sb::Object>(&heard));
    service.initialize("1234567", false);
  }
  // Steps whole frames of a sixtieth of a second. Adding 0.5 rounds to the nearest count, so 1.4 s
  // gives 84 frames and a sixtieth gives one frame, even if the product falls slightly under 1.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.frame(1.0f / 60.0f);
  }
};

TEST(LocalAdverts, ReadyAfterTheLoadThenStartNextFrameAndFinishAfterTheirLength) {
  Adverts a(sb::AdvertOutcome::Watch);
  // The load ends somewhere between 1.4 and 1.6 s after initialize, and both placements become
  // ready together.
  a.seconds(1.4f);
  EXPECT_FALSE(a.service.isReady("video"));
  a.seconds(0.2f);
  EXPECT_TRUE(a.service.isReady("video"));
  EXPECT_TRUE(a.service.isReady("rewardedVideo"));
  EXPECT_FALSE(a.service.isReady("banner"));
  EXPECT_EQ(a.heard.calls, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
  a.heard.calls.clear();
  // The call alone reports nothing; the start is heard on the next frame. Readiness is lost at
  // once, for the other placement too.
  a.service.show("rewardedVideo");
  EXPECT_TRUE(a.heard.calls.empty());
  EXPECT_FALSE(a.service.isReady("video"));
  a.seconds(1.0f / 60.0f);
  EXPECT_EQ(a.heard.calls, (std::vector<std::string>{"start rewardedVideo"}));
  a.seconds(3.0f);
  EXPECT_FALSE(a.service.canSkip());  // a rewarded video is watched to its end
  // A skip that is not on offer is ignored. About 3 of the advert's 5 seconds have run, so 2
  // remain.
  a.service.skip();
  EXPECT_NEAR(a.service.secondsLeft(), 2.0f, 0.05f);
  a.seconds(2.05f);
  EXPECT_EQ(a.heard.calls.back(), "finish rewardedVideo finished");
  EXPECT_TRUE(a.service.showing().empty());
  // The next advert loads as the first did.
  EXPECT_FALSE(a.service.isReady("video"));
  a.seconds(1.6f);
  EXPECT_TRUE(a.service.isReady("video"));
  EXPECT_EQ(a.service.initializations(), 1);
  EXPECT_EQ(a.service.gameId(), "1234567");
  EXPECT_FALSE(a.service.testMode());
}

TEST(LocalAdverts, AVideoMayBeSkippedOnceItsSkipIsOffered) {
  Adverts a(sb::AdvertOutcome::Watch);
  a.seconds(1.6f);
  a.service.show("video");
  a.seconds(1.0f);
  EXPECT_FALSE(a.service.canSkip());
  // Too early: the offer comes between 1 and 2.1 s into the video. This call must not be
  // remembered, as the video is still showing once the offer is there.
  a.service.skip();
  a.seconds(1.1f);
  EXPECT_EQ(a.service.showing(), "video");
  EXPECT_TRUE(a.service.canSkip());
  a.service.skip();
  // The finish is reported on the frame after the skip, not inside the call.
  a.seconds(1.0f / 60.0f);
  EXPECT_EQ(a.heard.calls.back(), "finish video skipped");
}

TEST(LocalAdverts, ScriptedOutcomes) {
  struct Case {
    sb::AdvertOutcome outcome;
    const char* placement;
    const char* last;
  };
  // A scripted Skip ends even a rewarded video as skipped, though the player could not skip one.
  const Case cases[] = {{sb::AdvertOutcome::Finish, "video", "finish video finished"},
                        {sb::AdvertOutcome::Skip, "rewardedVideo", "finish rewardedVideo skipped"},
                        {sb::AdvertOutcome::Fail, "video", "finish video failed"}};
  for (const Case& c : cases) {
    Adverts a(c.outcome);
    a.seconds(1.6f);
    a.service.show(c.placement);
    // Just over the five seconds of a full advert, so the finish has arrived whichever way it
    // ends.
    a.seconds(5.1f);
    // Two readies, the start, the one finish, and then the readies of the next advert.
    ASSERT_GE(a.heard.calls.size(), 4u) << c.last;
    EXPECT_EQ(a.heard.calls[2], std::string("start ") + c.placement);
    EXPECT_EQ(a.heard.calls[3], c.last);
    // Accepts however many entries follow, but each must begin with "ready": rfind from position 0
    // only matches at the start of the string. A second finish would fail here.
    for (std::size_t i = 4; i < a.heard.calls.size(); ++i)
      EXPECT_EQ(a.heard.calls[i].rfind("ready", 0), 0u) << a.heard.calls[i];
  }
}

// Ten seconds is far beyond the usual load time, and still no ready is heard. The error is the
// only entry in the list, so the refused show reports no start or finish either.
TEST(LocalAdverts, WithNoneNothingIsEverReadyAndAShowIsAnError) {
  Adverts a(sb::AdvertOutcome::None);
  a.seconds(10.0f);
  EXPECT_FALSE(a.service.isReady("video"));
  a.service.show("video");
  a.seconds(0.1f);
  EXPECT_EQ(a.heard.calls, (std::vector<std::string>{"error no advert ready for \"video\""}));
}

TEST(LocalAdverts, EverySoundIsHeldWhileAnAdvertRuns) {
  sbtest::TestWorld t;
  auto& source = t.world.createObject("Sound").addComponent<sb::AudioSource>();
  auto clip = std::make_shared<sb::AudioClip>();
  // Silence is enough, as only the playback position is looked at. The clip must outlast the
  // roughly eight seconds stepped below, or it would end by itself.
  clip->samples.assign(44100 * 20, 0);
  source.clip = clip;
  t.stepFrames(1);
  source.play();
  auto& service = *t.world.system<sb::LocalAdvertService>();
  service.initialize("1234567", false);
  t.stepSeconds(1.6);
  const float before = source.playbackTime();
  service.show("video");
  t.stepSeconds(1.5);
  // Focus lost and found again under the advert does not let the sound out.
  auto& audio = *t.world.system<sb::AudioSystem>();
  // The advert and the application pause hold the sound separately, so lifting the pause must not
  // lift the advert's hold.
  audio.setApplicationPaused(true);
  audio.setApplicationPaused(false);
  t.stepSeconds(1.5);
  EXPECT_NEAR(source.playbackTime(), before, 0.05f);
  // With the two waits of 1.5 s this makes 5.5 s, past the advert's end. The sound then goes on
  // from where it stood, one second for each second stepped.
  t.stepSeconds(2.5);
  EXPECT_TRUE(service.showing().empty());
  const float after = source.playbackTime();
  t.stepSeconds(1.0);
  EXPECT_NEAR(source.playbackTime(), after + 1.0f, 0.05f);
}

}  // namespace
