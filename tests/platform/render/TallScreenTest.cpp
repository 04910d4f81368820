// A camera made for a 16:9 screen, drawn on a screen held upright: the view opens up and down so
// that it still sees most of what lies to the sides, instead of a narrow slot of it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/store/MemoryStore.h"

namespace {

// Red boxes either side of the view's centre line, 0.55 across for every 1 ahead: inside a 50
// degree view on a 16:9 screen (0.83), far outside the same view on a 9:16 one (0.26).
bool sideBoxesSeen(int width, int height) {
  sb::World world{std::make_unique<sb::MemoryStore>(), 1};
  sb::GlRenderer* renderer = nullptr;
  try {
    renderer = &world.addSystem<sb::GlRenderer>(sb::WindowConfig{width, height, "test", true});
  } catch (const std::runtime_error&) {
    return false;
  }
  renderer->keepFrames(true);
  renderer->settings.fog = false;
  renderer->settings.backgroundColor = {0, 0, 0};
  renderer->settings.ambientColor = sb::Vec3(1.0f);
  world.createObject("Camera").addComponent<sb::Camera>().fieldOfView = 50.0f;
  for (float side : {-1.0f, 1.0f}) {
    sb::GameObject& box = world.createObject("Box");
    box.transform().setPosition({side * 0.55f * 20.0f, 0.0f, 20.0f});
    box.addComponent<sb::MeshRenderer>(sb::boxMesh(sb::Vec3(1.0f)), sb::Vec4(1, 0, 0, 1));
  }
  world.frame(1.0f / 60.0f);
  const sb::Bitmap frame = renderer->lastFrame();
  int red = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) red += frame.color(x, y).r > 0.5f;
  return red > 0;
}

TEST(TallScreen, AViewMadeFor16By9StillSeesToTheSidesWhenHeldUpright) {
  if (!sideBoxesSeen(160, 90)) GTEST_SKIP() << "no GLES context here, or nothing drawn at 16:9";
  EXPECT_TRUE(sideBoxesSeen(90, 160));
  EXPECT_TRUE(sideBoxesSeen(120, 90)) << "4:3";
}

TEST(TallScreen, TheViewOpensOnlyBelowTheReferenceAspectAndNoFurtherThanTheWidest) {
  EXPECT_FLOAT_EQ(sb::verticalFieldOfView(50.0f, 16.0f / 9.0f, 100.0f, 2400.0f / 1080.0f), 50.0f);
  EXPECT_FLOAT_EQ(sb::verticalFieldOfView(50.0f, 16.0f / 9.0f, 100.0f, 16.0f / 9.0f), 50.0f);
  // 4:3 sees as far across as 16:9 does: tan(v/2) * 4/3 = tan(25) * 16/9.
  EXPECT_NEAR(sb::verticalFieldOfView(50.0f, 16.0f / 9.0f, 100.0f, 4.0f / 3.0f), 63.7f, 0.1f);
  EXPECT_FLOAT_EQ(sb::verticalFieldOfView(50.0f, 16.0f / 9.0f, 100.0f, 1080.0f / 2400.0f), 100.0f);
}

}  // namespace
