// The start screen's first tap and its controls: a press on a control (the achievements button,
// the settings gear, any control added later) belongs to that control and does not start the run
// behind it; and the coin balance stored at game over is the store's own plus what the run
// earned, whatever wrote the store while the run went on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "achievements/main/AchievementsControl.h"
#include "content/HudNames.h"
#include "content/SettingsNames.h"
#include "economy/COIN.h"
#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "vehicle/CarSelect.h"

namespace {

void loadNormalRun(sbtest::TestWorld& t) {
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);
  t.stepFrames(2);
}

// Every control a finger can press on the start screen, found the way the canvas finds them.
std::vector<std::string> startScreenControls(sbtest::TestWorld& t) {
  std::vector<std::string> names;
  t.world.forEachComponent([&](sb::Component& c) {
    auto* image = dynamic_cast<sb::Image*>(&c);
    if (image && image->touchTarget && image->isActiveAndEnabled())
      names.push_back(c.gameObject().name());
  });
  return names;
}

void clickAt(sbtest::TestWorld& t, sb::Vec2 at) {
  t.world.input().queuePointerDown(sb::Input::kMousePointer, at);
  t.stepFrames(1);
  t.world.input().queuePointerUp(sb::Input::kMousePointer, at);
  t.stepFrames(1);
}

TEST(StartTap, APressOnAnyStartScreenControlIsNotTheStartingTap) {
  std::vector<std::string> controls;
  {
    sbtest::TestWorld t;
    loadNormalRun(t);
    controls = startScreenControls(t);
  }
  for (const char* expected : {"AchievementsButton", content::settings::kSettingsButton})
    EXPECT_NE(std::find(controls.begin(), controls.end(), expected), controls.end()) << expected;
  for (const std::string& name : controls) {
    sbtest::TestWorld t;
    loadNormalRun(t);
    clickAt(t, t.centerOf(*t.world.find(name)));
    t.stepSeconds(0.5);
    EXPECT_FALSE(GameScript::instance->gameStart) << name;
  }
  // A click on the open road still starts it, as a finger's first touch does.
  for (int pointer : {sb::Input::kMousePointer, 0}) {
    sbtest::TestWorld t;
    loadNormalRun(t);
    const sb::Vec2 screen = t.world.system<sb::CanvasSystem>()->screenSize();
    t.world.input().queuePointerDown(pointer, {screen.x * 0.5f, screen.y * 0.4f});
    t.stepFrames(1);
    EXPECT_TRUE(GameScript::instance->gameStart) << "pointer " << pointer;
  }
}

// What the player did: opened the achievements window, collected a prize of 1,000 coins and held
// the keyboard's gas. The run must not have started behind the window, so nothing can end it and
// store the balance from before the prize.
TEST(StartTap, CollectingAPrizeFromTheStartScreenKeepsItsCoins) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Paracik, 500);
  t.store().setInt(keys::OwnedAchiv[0], 7);  // id 3 unlocked: 1,000 coins waiting
  loadNormalRun(t);
  clickAt(t, t.centerOf(*t.world.find("AchievementsButton")));
  t.stepFrames(2);
  sb::GameObject* grid = t.world.find("Grid");
  ASSERT_NE(grid, nullptr);
  clickAt(t, t.centerOf(grid->child(3)));
  ASSERT_EQ(t.store().getInt(keys::Paracik), 1500);

  const sb::Vec3 parked = CarSelect::instance->CarArray[0]->transform().position();
  t.world.input().queueKey(sb::Key::Up, true);
  t.stepSeconds(5.0);
  EXPECT_FALSE(GameScript::instance->gameStart);
  EXPECT_FALSE(GameScript::instance->gameOver);
  EXPECT_LT(glm::distance(CarSelect::instance->CarArray[0]->transform().position(), parked), 0.1f);
  EXPECT_EQ(t.store().getInt(keys::Paracik), 1500);
}

// The run's copy of the balance is older than the store's once something else pays out during
// the run; the game over adds the run's earnings to the store's balance instead of writing the
// copy back.
TEST(StartTap, TheGameOverAddsTheRunsCoinsToTheStoredBalance) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Paracik, 500);
  t.store().setInt(keys::OwnedAchiv[0], 7);
  loadNormalRun(t);
  t.tap();
  t.stepFrames(1);
  ASSERT_TRUE(GameScript::instance->gameStart);

  Laurelite::Main::AchievementsControl::Instance->GetPrizes(3);
  ASSERT_EQ(t.store().getInt(keys::Paracik), 1500);
  COIN* coin = nullptr;
  t.world.forEachComponent([&](sb::Component& c) {
    if (!coin) coin = dynamic_cast<COIN*>(&c);
  });
  ASSERT_NE(coin, nullptr);
  coin->triggerEntered(*CarSelect::instance->CarArray[0]);  // as the physics step would
  const int earned = ScoreManager::instance->coin_score - 500;
  ASSERT_GT(earned, 0);

  sb::GameObject& gas = *t.world.find(content::hud::kGasPedal);
  sb::GameObject& right = *t.world.find(content::hud::kRightPedal);
  t.press(gas, 1);
  t.press(right, 2);
  for (int i = 0; i < 900 && !GameScript::instance->gameOver; ++i) t.stepFrames(1);
  ASSERT_TRUE(GameScript::instance->gameOver);
  EXPECT_EQ(t.store().getInt(keys::Paracik), 1500 + earned);
  EXPECT_EQ(ScoreManager::instance->coin_score, 1500 + earned);
}

}  // namespace
