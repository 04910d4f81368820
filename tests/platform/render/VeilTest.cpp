#include <gtest/gtest.h>

#include <stdexcept>

#include "harness/DrawnWorld.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace {

using sb::Vec2;
using sb::Vec3;
using sb::Vec4;

// A screen-wide opaque image hides the world: drawn for real on SDL's offscreen driver (ctest
// sets it), the world under it costs nothing, what lies over it is still drawn, and once it
// lets the world through the world is drawn with what was made ahead of it.
TEST(Veil, HidesTheWorldUnderItUntilItLetsItThrough) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  world.addSystem<sb::CanvasSystem>();
  std::string why;
  sb::GlRenderer* renderer = sbtest::addDrawnRenderer(world, 320, 240, why);
  if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
  renderer->settings.ambientColor = Vec3(1.0f);
  world.createObject("Camera").addComponent<sb::Camera>();
  world.createObject("Sun").addComponent<sb::Light>().intensity = 0.0f;
  sb::GameObject& box = world.createObject("Box");
  box.transform().setPosition({0, 0, 6});
  box.addComponent<sb::MeshRenderer>(sb::boxMesh(Vec3(2.0f)), Vec4(1, 0, 0, 1));

  sb::GameObject& canvas = world.createObject("Canvas");
  auto& layer = canvas.addComponent<sb::Canvas>();
  layer.referenceWidth = 320.0f;
  layer.referenceHeight = 240.0f;
  sb::GameObject& veil = world.createObject("Veil", &canvas);
  veil.addComponent<sb::RectLayout>().stretch();
  auto& cover = veil.addComponent<sb::Image>();
  cover.color = {0.2f, 0.4f, 0.6f, 1.0f};
  sb::GameObject& badge = world.createObject("Badge", &canvas);
  badge.addComponent<sb::RectLayout>(Vec2(0, 0), Vec2(0, 0), Vec2(40, 40));
  badge.addComponent<sb::Image>().color = {0, 1, 0, 1};

  world.frame(1.0f / 60.0f);
  EXPECT_EQ(renderer->stats().meshesDrawn, 0);
  EXPECT_EQ(renderer->stats().programs, 1) << "only the canvas's, for the badge";
  sb::Bitmap frame = renderer->lastFrame();
  auto at = [&](int x, int y) { return Vec3(frame.color(x, y)); };
  EXPECT_LT(glm::distance(at(160, 120), Vec3(0.2f, 0.4f, 0.6f)), 0.01f) << "the veil, not the box";
  EXPECT_LT(glm::distance(at(20, 20), Vec3(0, 1, 0)), 0.01f) << "the badge over the veil";

  // Made a share at a time in the gaps between frames, while the veil stays up.
  int veiledFrames = 0;
  for (renderer->prepareAhead(world); renderer->preparing(); renderer->prepareAhead(world)) {
    ASSERT_LT(++veiledFrames, 200) << "the preparation ends";
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(renderer->stats().meshesDrawn, 0);
    frame = renderer->lastFrame();
    EXPECT_LT(glm::distance(at(160, 120), Vec3(0.2f, 0.4f, 0.6f)), 0.01f) << "still the veil";
    EXPECT_LT(glm::distance(at(0, 239), Vec3(0.2f, 0.4f, 0.6f)), 0.01f)
        << "and nothing of what was drawn ahead shows in its corner";
  }
  cover.color.a = 0.5f;
  world.frame(1.0f / 60.0f);
  EXPECT_EQ(renderer->stats().meshesDrawn, 1);
  EXPECT_EQ(renderer->stats().programs, 0) << "made ahead, while the veil was up";
  EXPECT_EQ(renderer->stats().uploads, 0);
  frame = renderer->lastFrame();
  EXPECT_LT(glm::distance(at(160, 120), Vec3(0.6f, 0.2f, 0.3f)), 0.02f)
      << "half the red box through half the veil";
}

}  // namespace
