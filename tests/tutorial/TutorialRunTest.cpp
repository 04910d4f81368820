#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TutorialRig.h"
#include "achievements/FinishTutorial.h"
#include "audio/DrfitSound.h"
#include "economy/PersistentKeys.h"
#include "platform/ui/CanvasSystem.h"
#include "track/Spawner.h"
#include "vehicle/DriftController.h"

namespace tutorialtest {
namespace {

float yawOf(const sb::Vec3& v) { return glm::degrees(std::atan2(-v.z, v.x)); }

float headingError(float a, float b) {
  float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
  return std::abs(d);
}

// A first launch, tapped and played to the end by a player who presses only what is lit: every
// instruction is met, each turn comes out along the road, the drift scores and screeches, the
// finishing line is crossed and the car rolls off the end.
TEST(TutorialRun, APlayerWhoPressesOnlyWhatIsLitFinishesItAndTheNextLoadLaysTheEndlessRoad) {
  TutorialRig r;
  r.load();
  ASSERT_TRUE(Spawner::instance->isTutorial);
  ASSERT_NE(r.t.world.find("Tutorial"), nullptr);
  r.start();

  std::vector<std::string> said;
  int frozenFrames = 0, driftPoints = 0, screechFrames = 0;
  // The car's heading half a second after each instruction to drive straight on.
  std::vector<std::pair<std::string, float>> straightOn;
  int checkAt = -1;
  for (int i = 0; i < 60 * 120 && !GameScript::instance->gameOver; ++i) {
    if (said.empty() || said.back() != r.instruction()) {
      said.push_back(r.instruction());
      if (said.back() == "tap the gas to speed up" && said.size() > 2) checkAt = i + 30;
    }
    if (i == checkAt) straightOn.push_back({said.back(), yawOf(r.car().rb->velocity())});
    frozenFrames += r.frozen() ? 1 : 0;
    driftPoints = std::max(driftPoints, DriftController::instance->intDriftScore);
    screechFrames += DrfitSound::instance->MusicSource->isPlaying() ? 1 : 0;
    r.playFrame();
  }
  ASSERT_TRUE(GameScript::instance->gameOver) << "stranded at " << said.back();
  const std::vector<std::string> expected = {"get ready to drive!",
                                             "tap the gas to speed up",
                                             "tap the gas and right arrow to turn",
                                             "tap the gas to speed up",
                                             "tap the gas and left arrow to turn",
                                             "tap the gas to speed up",
                                             "tap the gas and right arrow to turn",
                                             "tap the brake to start drifting",
                                             "tap the gas to speed up",
                                             "perfect ! you finish the tutorial !"};
  EXPECT_EQ(said, expected);
  EXPECT_GT(frozenFrames, 0);
  // Out of each turn along the road: -z, then +x, then -z again after the drift.
  ASSERT_EQ(straightOn.size(), 3u);
  EXPECT_LT(headingError(straightOn[0].second, 90.0f), 4.0f) << straightOn[0].second;
  EXPECT_LT(headingError(straightOn[1].second, 0.0f), 4.0f) << straightOn[1].second;
  EXPECT_LT(headingError(straightOn[2].second, 90.0f), 10.0f) << straightOn[2].second;
  EXPECT_GT(driftPoints, 100);
  EXPECT_GT(screechFrames, 10);
  EXPECT_EQ(r.t.store().getInt(keys::Tutorial), keys::kTutorialFinished);
  EXPECT_TRUE(FinishTutorial::CheckAchievements(0));
  EXPECT_EQ(r.t.store().getInt(keys::OwnedAchiv[0]), 2);  // achievement 0's prime, once
  EXPECT_EQ(r.hud().GameOverr->text, "congrats!");
  r.t.stepSeconds(1.0);
  EXPECT_TRUE(r.hud().gameOverPanel->activeSelf());
  EXPECT_EQ(r.t.world.time().timeScale, 1.0f);
  // Nothing of the tutorial shows through the game-over plate.
  EXPECT_FALSE(r.hud().TutorialPannel->activeInHierarchy());
  for (Pedal p : {kGas, kBrake, kLeft, kRight}) {
    EXPECT_FALSE(r.pedal(p).activeInHierarchy()) << p;
    EXPECT_FALSE(r.lit(p)) << p;
  }
  // The unlock banner of the finish is still up, clear of the panel and of the top counters.
  auto* canvas = r.t.world.system<sb::CanvasSystem>();
  canvas->layout(r.t.world);
  const sb::Rect banner = canvas->rectOf(*r.t.world.findWithTag("Super"));
  for (const sb::GameObject* other :
       {r.t.world.find("GameOverPanel"), &r.hud().inGameScore->gameObject(),
        r.t.world.find("Coins"), r.t.world.find("DriftTotal")}) {
    ASSERT_NE(other, nullptr);
    const sb::Rect overlap = banner.intersect(canvas->rectOf(*other));
    EXPECT_EQ(overlap.size.x * overlap.size.y, 0.0f) << other->name();
  }
  // The drift's points were banked and stored with the run.
  EXPECT_GT(r.t.store().getInt(keys::Driftcik), 0);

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
