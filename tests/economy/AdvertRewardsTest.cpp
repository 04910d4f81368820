// The advert bridge in the scenes the game builds, on the local advert service: what each
// placement pays in each scene and for each ending, the controls that ask for them, the test
// drive from the gallery to its game over, and one bridge a launch.

#include <gtest/gtest.h>

#include <string>

#include "audio/BackGroundSound.h"
#include "content/AdvertNames.h"
#include "content/GalleryNames.h"
#include "content/WheelNames.h"
#include "economy/AddManager.h"
#include "economy/FortuneWheel.h"
#include "economy/GalleryController.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/ads/LocalAdvertService.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/UIScript.h"
#include "vehicle/CarSelect.h"

namespace {

namespace advert = content::advert;

struct AdvertRig {
  sbtest::TestWorld t;
  explicit AdvertRig(std::initializer_list<std::pair<const char*, int>> stored = {},
                     std::uint64_t seed = 1)
      : t(seed) {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    for (const auto& [key, value] : stored) t.store().setInt(key, value);
  }
  sb::LocalAdvertService& service() { return *t.world.system<sb::LocalAdvertService>(); }
  void load(int scene) {
    t.loadScene(scene);
    t.stepFrames(1);
  }
  int stored(const char* key) { return t.store().getInt(key); }
  sb::GameObject* find(const char* name) { return t.world.find(name); }
  void click(sb::GameObject& widget) {
    t.press(widget, 5);
    t.stepFrames(1);
    t.release(widget, 5);
    t.stepFrames(1);
  }
  void click(const char* name) { click(*find(name)); }
  // Until the service has an advert loaded.
  void waitUntilReady() {
    for (int i = 0; i < 200 && !service().isReady(AddManager::kVideo); ++i) t.stepFrames(1);
    ASSERT_TRUE(service().isReady(AddManager::kVideo));
  }
  // Until the advert on screen ends, pressing skip when `skip` and it is offered.
  void watch(bool skip = false) {
    for (int i = 0; i < 60 && service().showing().empty(); ++i) t.stepFrames(1);
    ASSERT_FALSE(service().showing().empty());
    for (int i = 0; i < 600 && !service().showing().empty(); ++i) {
      if (skip && service().canSkip()) click(advert::kSkipButton);
      t.stepFrames(1);
    }
    t.stepFrames(1);
  }
  void endRun(int pickups) {
    ScoreManager::instance->temp_coin_score = pickups;
    GameScript::instance->GameStart();
    GameScript::instance->GameOver();
    t.stepSeconds(0.05 * (pickups + 2));
  }
};

// The run paid 2 to 4 a coin as it went; the video pays one a coin picked up, whatever the level.
TEST(AdvertRewards, AVideoAfterTwelvePickupsAddsTwelveCoinsAndTheOfferSaysSo) {
  for (bool skip : {false, true}) {
    // At 20 coins or fewer the count-up never shows a video by itself.
    AdvertRig a({{keys::Paracik, 20}});
    a.load(content::kRunScene);
    a.waitUntilReady();
    ScoreManager::instance->levelCount = 3;
    a.endRun(12);
    const int balance = a.stored(keys::Paracik);
    sb::GameObject& offer = *UIScript::instance->Add;
    ASSERT_TRUE(offer.activeSelf());
    EXPECT_EQ(offer.child(0).getComponent<sb::Text>()->text, "\u25B6 Watch a video: +12 coins");
    a.click(offer);
    a.watch(skip);
    EXPECT_EQ(a.stored(keys::Paracik), balance + 12) << skip;
    EXPECT_FALSE(offer.activeSelf());
  }
}

TEST(AdvertRewards, ARewardedVideoInSceneZeroGivesASpinAndTheCounterShowsIt) {
  AdvertRig a({{keys::wheelspin, 0}});
  a.load(content::kRunScene);
  a.click(content::wheel::kOpenButton);
  a.waitUntilReady();
  a.click(content::wheel::kFreeSpinOffer);
  EXPECT_NE(a.find(advert::kScreen), nullptr);
  a.watch();
  EXPECT_EQ(a.stored(keys::wheelspin), 1);
  EXPECT_EQ(FortuneWheel::instance->SpinCount->text, "1");
  EXPECT_EQ(a.find(advert::kScreen), nullptr);
}

TEST(AdvertRewards, SkippedOrFailedRewardedVideosPayNothing) {
  for (auto outcome : {sb::AdvertOutcome::Skip, sb::AdvertOutcome::Fail}) {
    AdvertRig a({{keys::wheelspin, 2}, {keys::Paracik, 10}});
    a.service().setOutcome(outcome);
    a.load(content::kRunScene);
    a.waitUntilReady();
    ASSERT_TRUE(AddManager::instance->ShowRewardVideoAdd());
    a.watch();
    EXPECT_EQ(a.stored(keys::wheelspin), 2);
    a.endRun(5);
    a.waitUntilReady();
    a.click(*UIScript::instance->Add);
    a.watch();
    const int paid = outcome == sb::AdvertOutcome::Skip ? 5 : 0;
    EXPECT_EQ(a.stored(keys::Paracik), ScoreManager::instance->coin_score + paid);
  }
}

// The draw at the end of the count-up shows a video by itself; the offer goes only when one shows.
TEST(AdvertRewards, TheAutomaticVideoHidesTheOfferOnlyWhenItShows) {
  int drawn = 0;
  for (std::uint64_t seed = 1; seed <= 40 && drawn < 2; ++seed) {
    AdvertRig a({{keys::Paracik, 100}}, seed);
    a.load(content::kRunScene);
    a.waitUntilReady();
    a.endRun(4);
    if (UIScript::instance->temp_coin_count != 0) continue;
    ++drawn;
    EXPECT_FALSE(UIScript::instance->Add->activeSelf());
    a.watch();
    EXPECT_EQ(a.stored(keys::Paracik), ScoreManager::instance->coin_score + 4);
  }
  EXPECT_GT(drawn, 0);
}

TEST(AdvertRewards, ARewardedVideoInTheGalleryLendsTheCarShownForOneRun) {
  AdvertRig a({{keys::SelectedCar, 3}, {keys::OwnedCars[0], 5}});  // car 3 owned
  a.load(content::kGalleryScene);
  sb::GameObject* drive = a.find(advert::kTestDrive);
  ASSERT_EQ(drive, nullptr);  // no test drive of a car already owned
  for (int i = 0; i < 10; ++i) a.click(content::gallery::kRightArrow);
  ASSERT_EQ(GalleryController::instance->SelectedCar, 13);
  a.waitUntilReady();
  a.click(advert::kTestDrive);
  a.watch();
  EXPECT_EQ(a.stored(keys::SelectedCar), 13);
  EXPECT_EQ(a.stored(keys::Testing), 1);
  EXPECT_EQ(a.t.world.sceneIndex(), content::kRunScene);
  EXPECT_EQ(CarSelect::instance->selected_car, 13);
  EXPECT_TRUE(CarSelect::instance->CarArray[13]->activeSelf());
  // Its game over hands back car 0.
  a.endRun(0);
  EXPECT_EQ(a.stored(keys::SelectedCar), 0);
  EXPECT_EQ(a.stored(keys::Testing), -1);
}

TEST(AdvertRewards, TheMusicIsHeldWhileAnAdvertRunsAndGoesOnAfter) {
  AdvertRig a;
  a.load(content::kRunScene);
  a.waitUntilReady();
  ASSERT_TRUE(BackGroundSound::instance && BackGroundSound::instance->MusicSource1);
  sb::AudioSource& music = *BackGroundSound::instance->MusicSource1;
  ASSERT_TRUE(music.isPlaying());
  ASSERT_TRUE(AddManager::instance->ShowRewardVideoAdd());
  a.t.stepFrames(2);
  EXPECT_TRUE(music.isPaused());
  a.watch();
  EXPECT_TRUE(music.isPlaying());
}

// A test drive ended by quitting kept the borrowed car until some later game over.
TEST(AdvertRewards, TheLaunchAfterAnUnfinishedTestDriveHandsBackCarZero) {
  AdvertRig a({{keys::SelectedCar, 13}, {keys::Testing, 1}});
  a.load(content::kRunScene);
  EXPECT_EQ(a.stored(keys::SelectedCar), 0);
  EXPECT_EQ(a.stored(keys::Testing), -1);
  EXPECT_EQ(CarSelect::instance->selected_car, 0);
}

TEST(AdvertRewards, OneBridgeALaunchInitialisesTheServiceOnceAndListensOnce) {
  AdvertRig a;
  a.load(content::kRunScene);
  sb::Ref<AddManager> first = AddManager::instance;
  EXPECT_FALSE(a.t.store().hasKey(keys::Testing) && a.stored(keys::Testing) != -1);
  for (int scene : {content::kGalleryScene, content::kRunScene, content::kRunScene}) {
    a.t.world.loadScene(scene);
    a.t.stepFrames(2);
  }
  EXPECT_TRUE(first);
  EXPECT_EQ(AddManager::instance, first);
  EXPECT_EQ(a.service().initializations(), 1);
  EXPECT_EQ(a.service().listenerCount(), 1u);
  EXPECT_EQ(a.service().gameId(), first->gameId());
  EXPECT_EQ(first->gameId().size(), 7u);
  EXPECT_EQ(a.stored(keys::Testing), -1);
}

}  // namespace
