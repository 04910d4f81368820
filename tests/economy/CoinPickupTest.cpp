// A coin's pickup in scene 0: what it is worth by level, the sound's climbing pitch and its
// reset, the fiftieth coin's achievement, and a coin that can only be taken once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "achievements/AchievementsFixture.h"
#include "achievements/FinishTutorial.h"
#include "economy/CoinRig.h"
#include "economy/CoinRotator.h"
#include "economy/CoinSoundEffect.h"
#include "economy/FuelRotator.h"
#include "platform/physics/RigidBody.h"
#include "run/UIScript.h"

namespace {

using cointest::CoinRun;
using cointest::kAway;

// The id of the achievement that the fiftieth coin unlocks. The expected log line "r update 3"
// spells out the same number, so the two change together.
constexpr std::int32_t kCollector = 3;

struct LevelCase {
  std::int32_t level;
  std::int32_t added;
  const char* effect;  // the template whose copy shows up, if any
};

// Levels 0 to 5 pay 2, 3, 3, 4, 4 and 4 coins. The rows for 6 and -1 lie just outside that range,
// where a pickup adds nothing to the balance and shows no effect but still counts as a coin taken.
const LevelCase kLevels[] = {
    {0, 2, "plus1"}, {1, 3, "plus2"}, {2, 3, "plus2"}, {3, 4, "plus3"},
    {4, 4, "plus3"}, {5, 4, "plus3"}, {6, 0, nullptr}, {-1, 0, nullptr},
};

struct Effect {
  const char* name;
  // A pointer to the member of Audio that holds the template, so one loop can read each template's
  // own rotation.
  sb::Template Audio::*recipe;
};
const Effect kEffects[] = {
    {"plus1", &Audio::plus1}, {"plus2", &Audio::plus2}, {"plus3", &Audio::plus3}};

TEST(CoinPickup, ValueAndEffectFollowTheLevelAndEveryCoinCountsOnce) {
  for (const LevelCase& c : kLevels) {
    // A fresh world for each level, so a copy left by the level before cannot be found by name and
    // mistaken for this one's.
    CoinRun rig;
    ScoreManager& score = rig.score();
    score.levelCount = c.level;
    const std::int32_t before = score.coin_score;
    // The offset differs on each axis, so an effect placed at a fixed spot, or with its axes mixed
    // up, fails the distance check below.
    const sb::Vec3 at = kAway + sb::Vec3(2.0f, 0.5f, -1.0f);
    sb::GameObject& coin = rig.standCoin(at);
    const sb::Ref<sb::GameObject> taken(coin);
    // The trigger is called directly and no frame runs before the checks, so the score, the label
    // and the effect must all change within this call.
    coin.getComponent<COIN>()->triggerEntered(*rig.toucher);

    EXPECT_EQ(score.coin_score - before, c.added) << "level " << c.level;
    EXPECT_EQ(score.temp_coin_score, 1) << "level " << c.level;
    EXPECT_EQ(UIScript::instance->Coin_count->text, std::to_string(score.coin_score))
        << "level " << c.level;
    for (const Effect& e : kEffects) {
      sb::GameObject* copy = rig.t.world.find(e.name);
      // With a null effect this is false for all three names, so the loop then checks that no copy
      // appeared at all.
      const bool wanted = c.effect && std::string(e.name) == c.effect;
      ASSERT_EQ(copy != nullptr, wanted) << "level " << c.level << " " << e.name;
      if (!wanted) continue;
      const sb::Quat authored = ((*Audio::instance).*e.recipe).rotation;
      EXPECT_LT(glm::distance(copy->transform().position(), at), 1e-4f) << e.name;
      // A quaternion and its negative are the same rotation, hence the absolute value of the dot
      // product.
      EXPECT_GT(std::abs(glm::dot(copy->transform().rotation(), authored)), 0.9999f) << e.name;
    }
    rig.t.stepFrames(1);
    EXPECT_FALSE(taken && taken->activeInHierarchy())
        << "level " << c.level << ": the coin outlived its pickup";
  }
}

TEST(CoinPickup, APlusEffectGoesAwayByItself) {
  CoinRun rig;
  rig.pickUp();
  ASSERT_NE(rig.t.world.find("plus1"), nullptr);
  rig.t.stepSeconds(1.5);
  EXPECT_EQ(rig.t.world.find("plus1"), nullptr);
}

// Coins under 3 s apart: 1.03, 1.06, ... up to the first pitch at or past 2.5, then the next
// starts over at 1.03; the sound never goes higher than one step past 2.5.
TEST(CoinPitch, ClimbsByThreeHundredthsAndWrapsAfterTwoAndAHalf) {
  CoinRun rig;
  ASSERT_FLOAT_EQ(rig.pitch(), 1.0f);
  std::vector<float> heard;
  // From 1.0, fifty steps of 0.03 reach 2.5. Rounding may put the fiftieth just under it, which
  // allows one more step to 2.53. Sixty coins therefore hold one wrap and stop far short of a
  // second.
  for (int i = 0; i < 60; ++i) {
    rig.pickUp();
    rig.t.stepSeconds(0.5);
    heard.push_back(rig.pitch());
  }
  EXPECT_NEAR(heard[0], 1.03f, 1e-4f);
  EXPECT_NEAR(heard[1], 1.06f, 1e-4f);
  EXPECT_LE(*std::max_element(heard.begin(), heard.end()), 2.53f + 1e-4f);
  int wraps = 0;
  for (std::size_t i = 1; i < heard.size(); ++i) {
    // An ordinary climb is skipped. Any other change counts as a wrap and must start from 2.5 or
    // more and land on 1.03. heard[i - 1] belongs to coin i, as the list starts at 0.
    if (std::abs(heard[i] - heard[i - 1] - 0.03f) < 1e-4f) continue;
    ++wraps;
    EXPECT_GE(heard[i - 1], 2.5f - 1e-4f) << "wrapped early, after coin " << i;
    EXPECT_NEAR(heard[i], 1.03f, 1e-4f) << "after coin " << i;
  }
  EXPECT_EQ(wraps, 1);
}

TEST(CoinPitch, ThreeSecondsWithoutACoinBringItBackToNormal) {
  CoinRun rig;
  rig.pickUp();
  rig.t.stepSeconds(2.9);
  EXPECT_NEAR(rig.pitch(), 1.03f, 1e-4f) << "reset too early";
  rig.pickUp();  // winds the timer up again
  rig.t.stepSeconds(2.9);
  // By now 5.8 s have passed since the first coin, so 1.06 can only hold if the second coin
  // started a new wait.
  EXPECT_NEAR(rig.pitch(), 1.06f, 1e-4f) << "the second coin did not restart the wait";
  rig.t.stepSeconds(0.2);
  EXPECT_FLOAT_EQ(rig.pitch(), 1.0f);
  EXPECT_FALSE(CoinSoundEffect::instance->countdown);
  rig.pickUp();
  // After the reset the climb starts from 1.0 again: 1.03, not the 1.09 that a third step in a row
  // would give.
  EXPECT_NEAR(rig.pitch(), 1.03f, 1e-4f);
}

// While the game is frozen (the tutorial's pauses), the wait does not run out.
TEST(CoinPitch, AFrozenGameHoldsTheRaisedPitch) {
  CoinRun rig;
  rig.pickUp();
  rig.t.world.setTimeScale(0.0f);
  // Five seconds would outlast the 3 s wait if it ran on unscaled time.
  rig.t.stepSeconds(5.0);
  EXPECT_NEAR(rig.pitch(), 1.03f, 1e-4f);
  rig.t.world.setTimeScale(1.0f);
  rig.t.stepSeconds(3.1);
  EXPECT_FLOAT_EQ(rig.pitch(), 1.0f);
}

// Listens to the achievements while coins are picked up. The recorder writes into `log`, so `log`
// is declared before it and outlives it. TearDown takes the recorder off the control's list before
// either member is destroyed.
struct Collector : ::testing::Test {
  CoinRun rig;
  std::vector<std::string> log;
  achtest::Recorder recorder{"r", log};
  void SetUp() override { achtest::AchievementsControl::Instance->AddObserver(recorder); }
  void TearDown() override { achtest::AchievementsControl::Instance->RemoveObserver(recorder); }
};

TEST_F(Collector, TheFiftiethCoinOfARunUnlocksItOnce) {
  for (int i = 0; i < 49; ++i) rig.pickUp();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(FinishTutorial::CheckAchievements(kCollector));
  rig.pickUp();
  // Comparing the whole list also rules out a second update or one for another id.
  EXPECT_EQ(log, std::vector<std::string>{"r update 3"});
  EXPECT_TRUE(FinishTutorial::CheckAchievements(kCollector));
  for (int i = 0; i < 10; ++i) rig.pickUp();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(rig.score().temp_coin_score, 60);
}

TEST_F(Collector, APlayerWhoHoldsItAlreadySeesNoChange) {
  FinishTutorial::GetAchievementss(kCollector);
  // Granting the achievement above may itself notify the recorder, so the log is emptied before
  // the coins are counted.
  log.clear();
  std::vector<std::int32_t> stored;
  for (const char* key : keys::OwnedAchiv) stored.push_back(rig.t.store().getInt(key));
  for (int i = 0; i < 50; ++i) rig.pickUp();
  EXPECT_TRUE(log.empty());
  for (std::size_t k = 0; k < stored.size(); ++k)
    EXPECT_EQ(rig.t.store().getInt(keys::OwnedAchiv[k]), stored[k]) << keys::OwnedAchiv[k];
}

// Two balls dropped side by side reach the coin in the same physics step, and a third comes
// through later: the coin is taken by the first touch and gone for the rest.
TEST(CoinPickup, ACoinIsTakenOnceHoweverManyBodiesTouchIt) {
  CoinRun rig;
  const sb::Ref<sb::GameObject> coin(rig.standCoin());
  auto drop = [&](float x) {
    sb::GameObject& ball = rig.t.world.createObject("Ball");
    ball.transform().setPosition(kAway + sb::Vec3(x, 3.0f, 0.0f));
    // With a radius of 0.2 and centres 0.5 apart, the two balls leave a gap of 0.1 between them,
    // yet both pass through the coin's 0.6 trigger.
    ball.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.2f);
    ball.addComponent<sb::RigidBody>();
    return sb::Ref<sb::GameObject>(ball);
  };
  const sb::Ref<sb::GameObject> left = drop(-0.25f), right = drop(0.25f);
  rig.t.stepSeconds(1.5);
  // Two units below the coin is well past the 0.8 at which ball and trigger part, so both balls
  // have gone right through before the count is checked.
  ASSERT_LT(left->transform().position().y, kAway.y - 2.0f);
  ASSERT_LT(right->transform().position().y, kAway.y - 2.0f);
  EXPECT_FALSE(coin && coin->activeInHierarchy());
  EXPECT_EQ(rig.score().temp_coin_score, 1);
  const std::int32_t balance = rig.score().coin_score;

  drop(0.0f);
  rig.t.stepSeconds(1.5);
  EXPECT_EQ(rig.score().temp_coin_score, 1);
  EXPECT_EQ(rig.score().coin_score, balance);
}

struct SpinCase {
  const char* name;
  sb::Component& (*add)(sb::GameObject&);
  sb::Vec3 axis;
  float degreesPerSecond;
};

const SpinCase kSpins[] = {
    {"CoinRotator",
     [](sb::GameObject& o) -> sb::Component& { return o.addComponent<CoinRotator>(); },
     {1.0f, 0.0f, 0.0f},
     360.0f},
    {"FuelRotator",
     [](sb::GameObject& o) -> sb::Component& { return o.addComponent<FuelRotator>(); },
     {0.0f, 0.0f, 1.0f},
     180.0f},
};

// Each turns about its own axis, whatever way its object was set up, and keeps time with the
// frames (a frozen game freezes the spin).
TEST(PickupSpin, TurnsAboutItsOwnAxisAtItsRate) {
  for (const SpinCase& c : kSpins) {
    CoinRun rig;
    sb::GameObject& model = rig.t.world.createObject(c.name);
    // A quarter turn about z makes the model's own x axis differ from its parent's, so a
    // CoinRotator turning about the parent's x would fail the axis check.
    const sb::Quat start = sb::eulerDegrees(0.0f, 0.0f, 90.0f);
    model.transform().setLocalRotation(start);
    c.add(model);
    rig.t.stepFrames(1);  // its first frame
    const sb::Quat first = model.transform().localRotation();
    rig.t.stepSeconds(0.25);
    const sb::Quat turned = glm::inverse(first) * model.transform().localRotation();
    // A quarter of a second gives 90 degrees for the CoinRotator and 45 for the FuelRotator, both
    // short of the half turn past which an angle becomes ambiguous.
    const float expected = glm::radians(c.degreesPerSecond * 0.25f);
    EXPECT_NEAR(glm::angle(turned), expected, 1e-3f) << c.name;
    // The absolute value accepts a spin in either direction; only the axis is fixed here.
    EXPECT_NEAR(std::abs(glm::dot(glm::axis(turned), c.axis)), 1.0f, 1e-3f) << c.name;

    rig.t.world.setTimeScale(0.0f);
    const sb::Quat held = model.transform().localRotation();
    rig.t.stepFrames(10);
    EXPECT_GT(std::abs(glm::dot(model.transform().localRotation(), held)), 0.99999f) << c.name;
  }
}

}  // namespace
