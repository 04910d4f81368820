#include <gtest/gtest.h>

#include "content/HudNames.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/ui/Text.h"
#include "run/GameScript.h"
#include "vehicle/DriftController.h"

namespace {

// Scene 0 after the tutorial, driven through the HUD's pedals as a player would: a handbrake
// drift into the first stretch, the car brought to rest on the road until the drift is banked,
// then off the edge.
TEST(DriftInRun, AHandbrakeDriftEarnsPointsThatTheGameOverStores) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);
  auto pedal = [&](const char* name) -> sb::GameObject& { return *t.world.find(name); };
  const DriftController& drift = *DriftController::instance;
  const auto& total = *drift.PlayerRefsDrift;

  t.stepSeconds(0.5);
  t.tap();
  t.stepSeconds(0.1);
  t.press(pedal(content::hud::kGasPedal), 1);
  t.stepSeconds(2.2);
  t.press(pedal(content::hud::kBrakePedal), 2);
  t.press(pedal(content::hud::kRightPedal), 3);
  t.stepSeconds(0.3);
  EXPECT_GT(drift.intDriftScore, 0);
  EXPECT_EQ(drift.DriftScore->text, "+" + std::to_string(drift.intDriftScore));
  t.release(pedal(content::hud::kRightPedal), 3);
  t.stepSeconds(0.2);
  t.release(pedal(content::hud::kGasPedal), 1);
  t.stepSeconds(0.1);
  t.release(pedal(content::hud::kBrakePedal), 2);
  const std::int32_t points = drift.intDriftScore;
  ASSERT_GE(points, 50);

  t.stepSeconds(3.5);
  ASSERT_FALSE(GameScript::instance->gameOver) << "the car rests on the road";
  EXPECT_EQ(drift.total_driftScore, points / 5);
  EXPECT_EQ(total.text, std::to_string(points / 5));
  EXPECT_EQ(drift.DriftScore->text, "");
  EXPECT_EQ(t.store().getInt(keys::Driftcik), 0) << "stored only at game over";

  t.press(pedal(content::hud::kGasPedal), 1);
  t.press(pedal(content::hud::kRightPedal), 3);
  for (int i = 0; i < 600 && !GameScript::instance->gameOver; ++i) t.stepFrames(1);
  ASSERT_TRUE(GameScript::instance->gameOver);
  EXPECT_EQ(t.store().getInt(keys::Driftcik), points / 5);
}

}  // namespace
