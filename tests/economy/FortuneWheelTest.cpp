// The fortune wheel in scene 0, opened and pressed as a player would: its tables, the spin's
// turning, the prizes of every kind, collecting, moving on, busting, and the mends to the old
// wheel (a refused spin is not charged, an owned car still pays, leaving keeps the winnings, the
// turning sound follows the effects setting, the first three spins are never lost).

#include <gtest/gtest.h>

#include <string>

#include "achievements/FinishTutorial.h"
#include "achievements/main/AchievementsControl.h"
#include "economy/Audio.h"
#include "economy/GalleryController.h"
#include "economy/WheelRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"

namespace {

using wheeltest::WheelRig;
using wheeltest::names::kBackButton;
using wheeltest::names::kBustedPanel;
using wheeltest::names::kCollectButton;
using wheeltest::names::kFreeSpins;
using wheeltest::names::kGetPanel;
using wheeltest::names::kNextLevelButton;
using wheeltest::names::kSpinButton;
using Kind = FortuneWheel::Prize::Kind;

std::string text(const sb::Ref<sb::Text>& widget) { return widget->text; }

TEST(FortuneWheelTables, SectorsAtTheirBoundaries) {
  const std::pair<int, int> cases[] = {
      {0, -1},   {14, -1},  {15, 0},   {44, 0},   {45, -1}, {74, -1},  {75, 1},   {104, 1},
      {105, -1}, {135, 2},  {164, 2},  {165, -1}, {195, 3}, {224, 3},  {225, -1}, {255, 4},
      {284, 4},  {285, -1}, {314, -1}, {315, 5},  {344, 5}, {345, -1}, {359, -1}, {360, -1}};
  for (const auto& [angle, sector] : cases)
    EXPECT_EQ(FortuneWheel::SectorOf(angle), sector) << angle;
}

TEST(FortuneWheelTables, StepCountsAtTheEdgesOfEachLevelsDraw) {
  struct Case {
    int level, r, n;
  };
  const Case cases[] = {{1, 300, 300}, {1, 449, 449}, {2, 0, 360},  {2, 1, 360},  {2, 2, 380},
                        {2, 11, 450},  {2, 12, 350},  {2, 17, 440}, {3, 3, 360},  {3, 4, 380},
                        {3, 23, 450},  {3, 24, 350},  {3, 29, 440}, {4, 47, 450}, {4, 48, 350},
                        {4, 53, 440},  {5, 15, 360},  {5, 16, 380}, {5, 95, 450}, {5, 96, 350},
                        {5, 101, 440}, {5, 80, 450},  {5, 79, 430}};
  for (const Case& c : cases)
    EXPECT_EQ(FortuneWheel::StepsFor(c.level, c.r), c.n) << c.level << " " << c.r;
}

TEST(FortuneWheelTables, PrizeTextsAsTheFacesHaveAlwaysSaidThem) {
  EXPECT_STREQ(FortuneWheel::PrizeAt(1, 5).text, "+150coins");
  EXPECT_STREQ(FortuneWheel::PrizeAt(4, 0).text, "wheel-spin +1");
  EXPECT_STREQ(FortuneWheel::PrizeAt(5, 2).text, "You Got a new car");
  EXPECT_STREQ(FortuneWheel::PrizeAt(5, 5).text, "you got a new car");
  EXPECT_STREQ(FortuneWheel::PrizeAt(3, 2).text, "You Got A New Car");
  EXPECT_EQ(FortuneWheel::PrizeAt(3, 2).amount, 7);
  EXPECT_EQ(FortuneWheel::PrizeAt(5, 3).kind, Kind::Spins);
  EXPECT_EQ(FortuneWheel::PrizeAt(5, 3).amount, 10);
  EXPECT_EQ(FortuneWheel::PrizeAt(2, 1).amount, 1000);
}

TEST(FortuneWheel, AFreshInstallHoldsThreeSpinsAndASpinTakesOneBeforeTheWheelStops) {
  WheelRig w;
  EXPECT_EQ(w.stored(keys::wheelspin), 3);
  w.open();
  EXPECT_EQ(text(w.wheel().SpinCount), "3");
  EXPECT_EQ(text(w.wheel().LevelText), "Level 1");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.stored(keys::OwnedCars[i]), 1);
  w.click(kSpinButton);
  ASSERT_TRUE(w.wheel().spinning());
  EXPECT_EQ(w.stored(keys::wheelspin), 2);
  EXPECT_EQ(text(w.wheel().SpinCount), "2");
  EXPECT_FALSE(w.shown(kBackButton));
  EXPECT_FALSE(w.shown(kSpinButton));
  EXPECT_FALSE(w.shown(kFreeSpins));
  // A level-1 spin makes 300 to 449 steps, one a frame.
  EXPECT_GE(w.wheel().steps(), 300);
  EXPECT_LE(w.wheel().steps(), 449);
  int frames = 0;
  while (w.wheel().spinning()) {
    w.t.stepFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, w.wheel().steps());
  EXPECT_TRUE(w.shown(kBackButton));
}

// The faces are painted when first shown: a launch does not pay for a wheel it may never open.
TEST(FortuneWheel, AFaceIsPaintedWhenItIsFirstShown) {
  WheelRig w;
  w.open();
  auto sprite = [](const sb::Ref<sb::GameObject>& face) {
    return face->getComponent<sb::Image>()->sprite;
  };
  ASSERT_TRUE(sprite(w.wheel().Level1));
  EXPECT_EQ(sprite(w.wheel().Level1)->width(), 512);
  EXPECT_FALSE(sprite(w.wheel().Level2)) << "not shown yet";
  w.wheel().NextLevel();
  w.t.stepFrames(1);
  EXPECT_TRUE(sprite(w.wheel().Level2));
}

// 5·n·(1 − (1 − 1/n)^n) degrees: 1138.7 for n = 360, whole-degree 59, nudged once to 61, a bust.
TEST(FortuneWheel, ThreeHundredAndSixtyStepsFromNoughtStopAtSixtyOneAndBust) {
  int found = 0;
  for (std::uint64_t seed = 1; seed <= 60 && found < 2; ++seed) {
    WheelRig w({}, seed);
    w.open();
    w.wheel().NextLevel();
    w.turnTo(0.0f);
    w.spinOut();
    if (w.wheel().steps() != 360) continue;
    ++found;
    EXPECT_EQ(w.wheel().stopAngle(), 61);
    EXPECT_TRUE(w.wheel().wasBusted());
  }
  EXPECT_GT(found, 0);
}

TEST(FortuneWheel, AWinOnLevelOneCollectedAddsItsCoinsAndShowsLevelOneAgain) {
  WheelRig w({{keys::Paracik, 10}});
  w.open();
  w.winOn(0);
  EXPECT_EQ(w.wheel().stopAngle(), 27);
  EXPECT_EQ(text(w.wheel().winText), "+50 coins");
  EXPECT_EQ(w.wheel().pendingCoins()[0], 50);
  EXPECT_EQ(w.stored(keys::Paracik), 10);  // pending, not paid
  ASSERT_TRUE(w.shown(kGetPanel));
  EXPECT_EQ(w.wheel().getpannel->getComponent<sb::Animator>()->currentState(), "Get");
  EXPECT_TRUE(w.shown(kNextLevelButton));
  EXPECT_FALSE(w.shown(kSpinButton));
  EXPECT_EQ(Audio::instance->MusicSource->clip, w.wheel().win);

  w.click(kCollectButton);
  EXPECT_EQ(w.stored(keys::Paracik), 60);
  EXPECT_FALSE(w.wheel().hasPending());
  EXPECT_FALSE(w.shown(kGetPanel));
  EXPECT_EQ(text(w.wheel().LevelText), "Level 1");
  EXPECT_TRUE(w.wheel().Level1->activeSelf());
  EXPECT_TRUE(w.shown(kSpinButton));
  EXPECT_EQ(text(w.wheel().SpinCount), "2");
}

TEST(FortuneWheel, ABustAfterMovingOnLosesThePrizeAndTheSpinCountIsWhereTheFirstSpinLeftIt) {
  WheelRig w({{keys::Paracik, 0}});
  w.open();
  w.winOn(2);  // +400 coins
  EXPECT_EQ(w.stored(keys::wheelspin), 2);
  w.click(kNextLevelButton);
  EXPECT_EQ(w.stored(keys::wheelspin), 3);
  EXPECT_EQ(text(w.wheel().LevelText), "Level 2");
  EXPECT_TRUE(w.wheel().Level2->activeSelf());
  EXPECT_FALSE(w.wheel().Level1->activeSelf());
  EXPECT_TRUE(w.shown(kSpinButton));
  EXPECT_EQ(w.wheel().pendingCoins()[0], 400);

  w.spinTo(63);
  EXPECT_TRUE(w.wheel().wasBusted());
  EXPECT_EQ(text(w.wheel().winText), "You are busted");
  EXPECT_FALSE(w.wheel().hasPending());
  EXPECT_EQ(w.stored(keys::wheelspin), 2);
  EXPECT_EQ(w.stored(keys::Paracik), 0);
  EXPECT_EQ(text(w.wheel().LevelText), "Level 1");
  EXPECT_TRUE(w.wheel().Level1->activeSelf());
  ASSERT_TRUE(w.shown(kBustedPanel));
  EXPECT_EQ(w.wheel().bustedpannel->getComponent<sb::Animator>()->currentState(), "Busted");
  EXPECT_EQ(Audio::instance->MusicSource->clip, w.wheel().lose);
  // The spin button comes back half a second after the bust.
  w.t.stepSeconds(0.4);
  EXPECT_FALSE(w.shown(kSpinButton));
  w.t.stepSeconds(0.15);
  EXPECT_TRUE(w.shown(kSpinButton));
}

TEST(FortuneWheel, CarTenWonOnLevelFourIsAddedToTheOwnedCarsWithAchievementTen) {
  WheelRig w({{keys::Paracik, 0}, {keys::OwnedCars[1], 3}});
  w.open();
  for (int prize : {0, 0, 1}) {  // 50 coins, 1 spin, 3000 coins
    w.winOn(prize);
    w.click(kNextLevelButton);
  }
  ASSERT_EQ(text(w.wheel().LevelText), "Level 4");
  ASSERT_FALSE(FinishTutorial::CheckAchievements(10));
  w.winOn(2);
  EXPECT_EQ(text(w.wheel().winText), "You Got A New Car");
  EXPECT_EQ(w.wheel().pendingCars()[0], 10);
  EXPECT_EQ(w.stored(keys::OwnedCars[1]), 3);
  w.click(kCollectButton);
  EXPECT_EQ(w.stored(keys::OwnedCars[1]), 15);
  EXPECT_TRUE(FinishTutorial::CheckAchievements(10));
  EXPECT_EQ(w.stored(keys::Paracik), 3050);
  // Three spins at the start, four spent, three given for moving on, one won.
  EXPECT_EQ(w.stored(keys::wheelspin), 3);
}

TEST(FortuneWheel, AWinOnLevelFiveLeavesOnlyCollecting) {
  WheelRig w;
  w.open();
  for (int i = 0; i < 4; ++i) w.wheel().NextLevel();
  ASSERT_EQ(text(w.wheel().LevelText), "Level 5");
  w.winOn(3);
  EXPECT_EQ(text(w.wheel().winText), "+10 wheel-spin");
  EXPECT_TRUE(w.shown(kGetPanel));
  EXPECT_FALSE(w.shown(kNextLevelButton));
}

// The old wheel paid nothing for a car the player owned. It now pays the car's gallery price.
TEST(FortuneWheel, AnOwnedCarsSectorPaysTheCarsPriceInCoins) {
  WheelRig w({{keys::Paracik, 0}, {keys::OwnedCars[1], 5}});
  w.open();
  for (int i = 0; i < 3; ++i) w.wheel().NextLevel();
  w.winOn(2);  // car 10, already owned
  EXPECT_FALSE(w.wheel().wasBusted());
  EXPECT_EQ(text(w.wheel().winText), "Car owned: +45000 coins");
  EXPECT_EQ(w.wheel().pendingCars()[0], 0);
  EXPECT_EQ(w.wheel().pendingCoins()[0], GalleryController::kPrices[10]);
  w.click(kCollectButton);
  EXPECT_EQ(w.stored(keys::Paracik), 45000);
  EXPECT_EQ(w.stored(keys::OwnedCars[1]), 5);
}

// The old routine took the spin before it saw that one was still turning.
TEST(FortuneWheel, ASpinAskedForWhileOneTurnsIsRefusedAndNotCharged) {
  WheelRig w;
  w.open();
  w.click(kSpinButton);
  ASSERT_TRUE(w.wheel().spinning());
  w.wheel().StartSpin();
  w.t.stepFrames(3);
  w.wheel().StartSpin();
  EXPECT_EQ(w.stored(keys::wheelspin), 2);
  EXPECT_EQ(text(w.wheel().SpinCount), "2");
}

TEST(FortuneWheel, WithNoSpinsLeftASpinDoesNothing) {
  WheelRig w({{keys::wheelspin, 0}});
  w.open();
  w.click(kSpinButton);
  EXPECT_FALSE(w.wheel().spinning());
  EXPECT_EQ(w.stored(keys::wheelspin), 0);
  EXPECT_EQ(text(w.wheel().SpinCount), "0");
  EXPECT_TRUE(w.shown(kSpinButton));
}

// Leaving after a win used to drop what was pending. It is banked, and scene 0 starts afresh
// so that the run's copy of the balance includes it.
TEST(FortuneWheel, LeavingByTheBackButtonAfterAWinBanksThePendingRewards) {
  WheelRig w({{keys::Paracik, 5}});
  w.open();
  w.winOn(1);  // +100 coins
  w.click(kNextLevelButton);
  w.winOn(0);  // +1 spin
  ASSERT_TRUE(w.wheel().hasPending());
  w.click(kBackButton);
  w.t.stepFrames(1);
  EXPECT_EQ(w.stored(keys::Paracik), 105);
  EXPECT_EQ(w.stored(keys::wheelspin), 3);  // 3 − 2 spun + 1 moving on + 1 won
  EXPECT_FALSE(GameScript::instance->gameStart);
  EXPECT_EQ(w.t.world.find(wheeltest::names::kWindow), nullptr);
}

TEST(FortuneWheel, TheTurningSoundFollowsTheEffectsSetting) {
  for (int sfx : {1, 0}) {
    WheelRig w({{keys::sfx, sfx}});
    w.open();
    w.click(kSpinButton);
    sb::AudioSource& source = *Audio::instance->MusicSource;
    EXPECT_EQ(source.clip, w.wheel().Fortune);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume, sfx ? 0.2f : 0.0f) << sfx;
  }
}

// Spins were seeded only when the window first opened, so a prize of spins collected before
// that stored 0 + n and the three every player starts with never came.
TEST(FortuneWheel, TheFirstThreeSpinsReachThePlayerWhenAPrizeOfSpinsComesFirst) {
  WheelRig w;
  auto& control = *Laurelite::Main::AchievementsControl::Instance;
  control.GetAchievement(12);
  control.GetPrizes(12);
  EXPECT_EQ(w.stored(keys::wheelspin), 6);
  w.open();
  EXPECT_EQ(text(w.wheel().SpinCount), "6");
}

TEST(FortuneWheel, TheStartScreenButtonOpensTheWindowOverTheStartScreen) {
  WheelRig w;
  EXPECT_EQ(w.t.world.find(wheeltest::names::kWindow), nullptr);
  // The badge on the button counts the spins waiting.
  sb::GameObject& badge = w.find(wheeltest::names::kAlert);
  EXPECT_EQ(badge.child(0).getComponent<sb::Text>()->text, "3");
  w.open();
  EXPECT_TRUE(w.find(wheeltest::names::kWindow).activeSelf());
  EXPECT_FALSE(GameScript::instance->OtherPannel->activeSelf());
  EXPECT_TRUE(w.shown(kSpinButton));
  EXPECT_TRUE(w.shown(kFreeSpins));
  EXPECT_FALSE(w.shown(kGetPanel));
}

}  // namespace
