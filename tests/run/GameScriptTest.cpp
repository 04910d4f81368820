/*
 * Checks the run controller in the loaded run scene: the settings it seeds on a first start, the
 * label and timed calls that GameStart sets going, what GameOver does to the selected car, and
 * which controller holds the shared instance. Most tests work on the fixture's world, where load()
 * must come before run(), since run() dereferences the instance that the scene provides. Timed
 * calls are checked by stepping the world to just before and just after the moment they are due.
 */
#include "run/GameScript.h"

#include <gtest/gtest.h>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/ui/Text.h"

namespace {

struct RunController : ::testing::Test {
  sbtest::TestWorld t;
  GameScript& run() { return *GameScript::instance; }
  void load() {
    t.loadScene(content::kRunScene);
    ASSERT_TRUE(GameScript::instance);
  }
};

TEST_F(RunController, FirstStartSeedsTheSixKeysAndLaterStartsLeaveThemAlone) {
  load();
  const std::pair<const char*, int> seeded[] = {{keys::Paracik, 0}, {keys::Driftcik, 0},
                                                {keys::Tutorial, 1}, {keys::music, 0},
                                                {keys::sfx, 1},      {keys::choosensong, 3}};
  for (const auto& [key, value] : seeded) {
    EXPECT_TRUE(t.store().hasKey(key)) << key;
    EXPECT_EQ(t.store().getInt(key), value) << key;
  }
  EXPECT_FALSE(run().gameStart);
  EXPECT_FALSE(run().gameOver);

  const std::pair<const char*, int> changed[] = {{keys::Paracik, 250}, {keys::Driftcik, 0},
                                                 {keys::Tutorial, 2}, {keys::music, 5},
                                                 {keys::sfx, 0},      {keys::choosensong, 1}};
  for (const auto& [key, value] : changed) t.store().setInt(key, value);
  // The scene is loaded again over the same store, so a controller that seeded without looking for
  // existing keys would overwrite these values.
  t.world.loadScene(content::kRunScene);
  t.stepFrames(1);
  for (const auto& [key, value] : changed) EXPECT_EQ(t.store().getInt(key), value) << key;
}

TEST_F(RunController, StartShowsTheLevelLabelAndTimesTheEngineAndThePanel) {
  load();
  run().LevelCount = 2;
  sb::GameObject& label = *run().Level;
  EXPECT_FALSE(label.activeSelf());
  run().GameStart();
  EXPECT_TRUE(run().gameStart);
  EXPECT_TRUE(label.activeSelf());
  EXPECT_EQ(label.getComponent<sb::Text>()->text, "Level 2");
  run().LevelCount = 10;
  run().LevelUptade();
  EXPECT_EQ(label.getComponent<sb::Text>()->text, "Level 10");

  EXPECT_TRUE(run().isInvoking("StartEngine"));
  // The call is still waiting at 0.15 s and has run by 0.25 s, which brackets its delay.
  t.stepSeconds(0.15);
  EXPECT_TRUE(run().isInvoking("StartEngine"));
  t.stepSeconds(0.1);
  EXPECT_FALSE(run().isInvoking("StartEngine"));
  // The steps add up to 1.95 s here and 2.05 s after the next one, so the panel must be hidden
  // between the two.
  t.stepSeconds(1.7);
  EXPECT_TRUE(run().OtherPannel->activeSelf());
  t.stepSeconds(0.1);
  EXPECT_FALSE(run().OtherPannel->activeSelf());
}

TEST_F(RunController, AShortRunStillHidesThePanelWhenItsCallComesDue) {
  load();
  run().GameStart();
  t.stepSeconds(0.5);
  run().GameOver();
  // 0.5 + 1.6 = 2.1 s after the start, which is past the moment the panel is due to hide, so
  // GameOver must not have cancelled that call.
  t.stepSeconds(1.6);
  EXPECT_FALSE(run().OtherPannel->activeSelf());
}

TEST_F(RunController, GameOverHandsBackCarZeroOnlyAfterATestDrive) {
  struct Case {
    bool present;
    int testing;
    int selectedAfter;
    int testingAfter;
  };
  // Scene 0's advert bridge seeds "Testing" with -1 when it first runs, so a store that never
  // held the key reaches game over holding -1.
  for (const Case& c : {Case{true, 1, 0, -1}, Case{true, -1, 7, -1}, Case{false, 0, 7, -1}}) {
    // Each case gets its own world and store, so a Testing value left by one case cannot reach the
    // next.
    sbtest::TestWorld w;
    w.loadScene(content::kRunScene);
    // Car 7 is chosen because it differs from 0, so handing back car zero shows in the store.
    w.store().setInt(keys::SelectedCar, 7);
    if (c.present) w.store().setInt(keys::Testing, c.testing);
    GameScript& r = *GameScript::instance;
    r.GameStart();
    r.GameOver();
    EXPECT_EQ(w.store().getInt(keys::SelectedCar), c.selectedAfter) << c.testing;
    EXPECT_EQ(w.store().getInt(keys::Testing), c.testingAfter) << c.testing;
    EXPECT_TRUE(w.store().hasKey(keys::Testing));
    EXPECT_TRUE(r.gameOver);
    EXPECT_FALSE(r.gameStart);
    EXPECT_FALSE(r.SettingsButton->activeSelf());
  }
}

TEST_F(RunController, ASecondControllerLeavesTheSlotToTheFirst) {
  load();
  sb::Ref<GameScript> first = GameScript::instance;
  // The check follows with no frame in between, so the slot must already be right once the
  // component is added.
  auto& second = t.world.createObject("another").addComponent<GameScript>();
  EXPECT_EQ(GameScript::instance, first);
  EXPECT_NE(GameScript::instance.get(), &second);
}

}  // namespace
