// A launch builds scene 0 and, once the achievements' restore has run, builds it again: the pools'
// stock is made for the scene that stays, not for the one about to go.

#include <gtest/gtest.h>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"

namespace {

TEST(StockAtLaunch, IsMadeOnlyForTheSceneThatStays) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.world.loadSceneNow(content::kRunScene);
  ASSERT_TRUE(t.world.sceneLoadPending()) << "the launch's restore asks for the reload";
  EXPECT_EQ(t.world.pools().waiting("HorizontalPlatform"), 0u);
  EXPECT_EQ(t.world.pools().waiting("Double_loop"), 0u);

  t.world.frame(0.0f);
  ASSERT_FALSE(t.world.sceneLoadPending());
  EXPECT_GT(t.world.pools().waiting("HorizontalPlatform"), 0u) << "the stock of the scene played";
  EXPECT_GT(t.world.pools().waiting("Double_loop"), 0u);
}

}  // namespace
