/*
 * Exercises the award path from a trigger volume to the store. A body entering a volume leads to
 * FinishTutorial, which asks the scene's control whether an id is unlocked and awards it;
 * observers hear of the unlock and the store keeps it. Each stored value is a product of primes
 * starting at 1, with one factor per stored id, so an award counted twice shows up in the number.
 * The secret id has no key and lives only as long as its launch.
 */
#include <gtest/gtest.h>

#include "achievements/AchievementsFixture.h"
#include "achievements/DriftAchievement.h"
#include "achievements/FinishTutorial.h"
#include "achievements/JumpAchievement.h"
#include "achievements/LoopAchievement.h"
#include "achievements/secret.h"
#include "achievements/vertAchievement.h"

namespace {

using achtest::Recorder;
using achtest::sameKey;

// A volume with the trigger component and a body driving into it, through the engine's trigger
// dispatch.
template <class Trigger>
void driveThrough(sbtest::TestWorld& t, int times) {
  sb::GameObject& volume = t.world.createObject("Volume");
  volume.addComponent<Trigger>();
  sb::GameObject& car = t.world.createObject("Car");
  t.stepFrames(1);
  for (int i = 0; i < times; ++i) {
    t.world.dispatchTrigger(volume, car, true);
    t.world.dispatchTrigger(volume, car, false);
  }
}

struct Gateway : achtest::Launched {};

TEST_F(Gateway, AsksTheControlAndAwardsWithTheStoredUnlock) {
  launch();
  EXPECT_FALSE(FinishTutorial::CheckAchievements(14));
  FinishTutorial::GetAchievementss(14);
  EXPECT_TRUE(FinishTutorial::CheckAchievements(14));
  EXPECT_EQ(stored(keys::OwnedAchiv[2]), 2);
}

// With no control in the scene the check answers true, so a caller that asks before awarding does
// nothing. A direct award must not create the key either.
TEST(GatewayWithoutControl, HasNothingToAwardAndSaysSo) {
  sbtest::TestWorld t;
  t.loadScene(content::kGalleryScene);
  EXPECT_FALSE(achtest::AchievementsControl::Instance);
  EXPECT_TRUE(FinishTutorial::CheckAchievements(10));
  FinishTutorial::GetAchievementss(10);
  EXPECT_FALSE(t.store().hasKey(keys::OwnedAchiv[1]));
}

// Id 4 contributes the factor 11. A second award would make the product 11 * 11 = 121 and add a
// second line to the log.
TEST_F(Gateway, EnteringAJumpVolumeTwiceAwardsOnceAndMultipliesOnce) {
  launch();
  Recorder r("r", log);
  control().AddObserver(r);
  driveThrough<JumpAchievement>(t, 2);
  EXPECT_EQ(stored(keys::OwnedAchiv[0]), 11);
  EXPECT_EQ(log, std::vector<std::string>{"r update 4"});
  // The recorder is a local and ends before the fixture's world does, so it must leave the
  // control's observers first.
  control().RemoveObserver(r);
}

TEST(RoadTriggers, EachAwardsItsOwnId) {
  struct Case {
    const char* name;
    void (*drive)(sbtest::TestWorld&, int);
    int id;
    const char* key;
    std::int32_t after;
  };
  const Case cases[] = {
      {"JumpAchievement", &driveThrough<JumpAchievement>, 4, keys::OwnedAchiv[0], 11},
      {"LoopAchievement", &driveThrough<LoopAchievement>, 7, keys::OwnedAchiv[1], 2},
      {"DriftAchievement", &driveThrough<DriftAchievement>, 11, keys::OwnedAchiv[1], 11},
      {"vertAchievement", &driveThrough<vertAchievement>, 13, keys::OwnedAchiv[1], 17},
      {"secret", &driveThrough<secret>, 20, nullptr, 0},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps one trigger's unlock out of the next case's checks.
    sbtest::TestWorld t;
    t.loadScene(content::kRunScene);
    c.drive(t, 1);
    auto& control = *achtest::AchievementsControl::Instance;
    for (int id = 0; id <= 20; ++id)
      EXPECT_EQ(control.ShowAchievementsState(id), id == c.id) << c.name << " id " << id;
    // The secret's null key matches none of these, so after it every product must still be 1.
    for (const char* key : keys::OwnedAchiv)
      EXPECT_EQ(t.store().getInt(key), sameKey(key, c.key) ? c.after : 1) << c.name << " " << key;
  }
}

TEST(GatewayAcrossLaunches, AStoredUnlockSurvivesTheNextLaunchAndTheSecretDoesNot) {
  std::unique_ptr<sb::MemoryStore> saved;
  {
    sbtest::TestWorld t;
    t.loadScene(content::kRunScene);
    driveThrough<vertAchievement>(t, 1);
    driveThrough<secret>(t, 1);
    // Proves the secret was won in this launch, so that its absence below means it was lost with
    // the launch.
    ASSERT_TRUE(FinishTutorial::CheckAchievements(20));
    saved = std::make_unique<sb::MemoryStore>(dynamic_cast<sb::MemoryStore&>(t.store()));
  }
  sbtest::TestWorld next(std::move(saved), 1, 1.0f / 60.0f);
  next.loadScene(content::kRunScene);
  EXPECT_TRUE(FinishTutorial::CheckAchievements(13));
  EXPECT_FALSE(FinishTutorial::CheckAchievements(20));
}

}  // namespace
