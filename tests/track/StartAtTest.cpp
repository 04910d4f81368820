#include <gtest/gtest.h>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "run/BallController.h"
#include "track/StartAt.h"

namespace {

// --start-at lays the asked-for set piece within the opening's reach of the car, on a level
// that would not draw it yet.
TEST(StartAt, LaysTheSetPieceRightAfterTheOpening) {
  struct Case {
    const char* option;
    const char* piece;
  };
  for (const Case& c :
       {Case{"jump", "Small_Jump"}, Case{"loop", "Double_loop"}, Case{"xgames", "XGames"},
        Case{"drift", "DriftZone"}, Case{"fork", "Kilit"}}) {
    SCOPED_TRACE(c.option);
    sbtest::TestWorld t;
    t.world.addSystem<StartAt>(*StartAt::parse(c.option));
    t.store().setInt(keys::Tutorial, 2);
    t.loadScene(content::kRunScene);
    t.stepFrames(1);
    const sb::GameObject* piece = t.world.find(c.piece);
    ASSERT_TRUE(piece);
    ASSERT_TRUE(BallController::instance);
    EXPECT_LT(glm::distance(piece->transform().position(),
                            BallController::instance->transform().position()),
              90.0f);
  }
  EXPECT_FALSE(StartAt::parse("loops"));
}

}  // namespace
