#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TutorialRig.h"
#include "achievements/FinishTutorial.h"
#include "economy/PersistentKeys.h"
#include "track/Spawner.h"

namespace tutorialtest {
namespace {

// A first launch, tapped and played to the end through the tutorial pedals, as a new player
// would: every instruction is met, the finishing line is crossed, the car falls off the end.
TEST(TutorialRun, ANewPlayerFinishesItAndTheNextLoadLaysTheEndlessRoad) {
  TutorialRig r;
  r.load();
  ASSERT_TRUE(Spawner::instance->isTutorial);
  ASSERT_NE(r.t.world.find("Tutorial"), nullptr);
  r.roadZ = r.volume("Finish").transform().position().z;
  r.start();

  std::vector<std::string> said;
  int frozenFrames = 0;
  for (int i = 0; i < 60 * 120 && !GameScript::instance->gameOver; ++i) {
    if (said.empty() || said.back() != r.instruction()) said.push_back(r.instruction());
    frozenFrames += r.frozen() ? 1 : 0;
    r.playFrame();
  }
  ASSERT_TRUE(GameScript::instance->gameOver) << "last instruction: " << said.back();
  const std::vector<std::string> expected = {"get ready to drive!",
                                             "tap the gas to speed up",
                                             "tap the gas and right arrow to turn",
                                             "tap the gas to speed up",
                                             "tap the gas and left arrow to turn",
                                             "tap the gas to speed up",
                                             "tap the brake to start drifting",
                                             "perfect ! you finish the tutorial !"};
  EXPECT_EQ(said, expected);
  EXPECT_GT(frozenFrames, 0);
  EXPECT_EQ(r.t.store().getInt(keys::Tutorial), keys::kTutorialFinished);
  EXPECT_TRUE(FinishTutorial::CheckAchievements(0));
  EXPECT_EQ(r.t.store().getInt(keys::OwnedAchiv[0]), 2);  // achievement 0's prime, once
  EXPECT_EQ(r.hud().GameOverr->text, "congrats!");
  r.t.stepSeconds(1.0);
  EXPECT_TRUE(r.hud().gameOverPanel->activeSelf());
  EXPECT_EQ(r.t.world.time().timeScale, 1.0f);

  r.hud().GameReset();
  r.t.stepFrames(2);
  ASSERT_TRUE(Spawner::instance);
  EXPECT_FALSE(Spawner::instance->isTutorial);
  EXPECT_EQ(r.t.world.find("Tutorial"), nullptr);
  EXPECT_NE(r.t.world.find("HorizontalPlatform"), nullptr);
  EXPECT_TRUE(FinishTutorial::CheckAchievements(12));
  EXPECT_EQ(r.t.store().getInt(keys::OwnedAchiv[0]), 2);
}

}  // namespace
}  // namespace tutorialtest
