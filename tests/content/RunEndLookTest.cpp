#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "content/CarSoundsScene.h"
#include "content/Scenes.h"
#include "content/WheelNames.h"
#include "economy/PersistentKeys.h"
#include "harness/DrawnWorld.h"
#include "platform/app/EngineSystems.h"
#include "platform/render/GlRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/CanvasSystem.h"
#include "run/BallController.h"
#include "run/GameScript.h"
#include "run/UIScript.h"

namespace {

float meanLight(const sb::Bitmap& frame, const sb::Rect& area) {
  double sum = 0.0;
  int n = 0;
  for (int y = static_cast<int>(area.min.y); y < area.max().y; ++y)
    for (int x = static_cast<int>(area.min.x); x < area.max().x; ++x, ++n) {
      const sb::Vec4 c = frame.color(x, y);
      sum += (c.r + c.g + c.b) / 3.0f;
    }
  return n ? static_cast<float>(sum / n) : 0.0f;
}

// The highest of one channel (0 red, 1 green, 2 blue) in a part of the frame.
float brightest(const sb::Bitmap& frame, const sb::Rect& area, int channel) {
  float most = 0.0f;
  for (int y = static_cast<int>(area.min.y); y < area.max().y; ++y)
    for (int x = static_cast<int>(area.min.x); x < area.max().x; ++x)
      most = std::max(most, frame.color(x, y)[channel]);
  return most;
}

struct RunEnd : ::testing::Test {
  sb::World world{std::make_unique<sb::MemoryStore>(), 1};
  sb::GlRenderer* renderer = nullptr;

  void SetUp() override {
    std::string why;
    renderer = sbtest::installDrawnEngine(world, 640, 360, why);
    if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
    world.store().setInt(keys::Tutorial, 2);
    content::registerScenes(world);
    world.loadSceneNow(content::kRunScene);
    steps(20);  // past the scene's fade-in
  }
  void steps(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  }
  sb::Rect rectOf(const char* name) {
    sb::GameObject* object = world.find(name);
    EXPECT_TRUE(object) << name;
    return object ? world.system<sb::CanvasSystem>()->rectOf(*object) : sb::Rect{};
  }
};

// The start screen's buttons leave with the title at the tap, not when their panel closes.
TEST_F(RunEnd, TheStartScreensButtonsGoAtTheFirstTap) {
  sb::GameObject* wheel = world.find(content::wheel::kOpenButton);
  ASSERT_TRUE(wheel);
  EXPECT_TRUE(wheel->activeInHierarchy());
  world.input().queueTap();
  steps(2);
  EXPECT_TRUE(GameScript::instance->OtherPannel->activeSelf()) << "the panel's own timer runs on";
  EXPECT_FALSE(wheel->activeInHierarchy());
}

// The fall freezes the camera and the road darkens under the game-over panel within a moment;
// the panel and the counters over it stay as bright as they were.
TEST_F(RunEnd, AFallDimsTheRoadButNotThePanelOrTheCounters) {
  world.input().queueTap();
  steps(30);
  ASSERT_TRUE(BallController::instance);
  sb::Transform& car = BallController::instance->transform();
  car.setPosition(car.position() - sb::Vec3(0.0f, 30.0f, 0.0f));
  steps(2);
  ASSERT_TRUE(UIScript::instance->gameOverPanel->activeInHierarchy());
  const sb::Bitmap atTheFall = renderer->lastFrame();
  steps(60);
  const sb::Bitmap settled = renderer->lastFrame();

  // A strip down the left, beside the panel and under the counters: sky, road, scenery.
  const sb::Rect world3d{{0.0f, 110.0f}, {110.0f, 200.0f}};
  const float before = meanLight(atTheFall, world3d), after = meanLight(settled, world3d);
  EXPECT_LT(after, before * 0.75f) << before << " -> " << after;
  EXPECT_GT(after, before * 0.25f) << "dimmed, not blacked out";

  // The drift counter's figures stay white and GAME OVER's letters keep their full red: the
  // veil lies under the counters and the panel, not over them.
  EXPECT_GT(brightest(settled, rectOf(content::drifthud::kDriftTotal), 2), 0.9f);
  EXPECT_GT(brightest(settled, rectOf("GameOver"), 0), 0.9f);
}

}  // namespace
