#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/ui/Text.h"

namespace {

using sb::Vec2;
using sb::Vec3;
using sb::Vec4;

void expectColor(const sb::Bitmap& frame, Vec2 at, Vec3 expected, float tolerance,
                 const char* what) {
  const int x = static_cast<int>(at.x * frame.width), y = static_cast<int>(at.y * frame.height);
  const Vec4 got = frame.color(x, y);
  EXPECT_LT(glm::distance(Vec3(got), expected), tolerance)
      << what << " at " << x << "," << y << " is " << got.r << " " << got.g << " " << got.b;
}

// Draws for real on SDL's offscreen driver (ctest sets it) through Mesa's GLES.
TEST(GlRenderer, DrawsTheLitSceneInFogAndTheCanvasOverIt) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  world.addSystem<sb::CanvasSystem>();
  std::string why;
  sb::GlRenderer* renderer = sbtest::addDrawnRenderer(world, 320, 240, why);
  if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
  renderer->settings.ambientColor = Vec3(0.2f);
  renderer->settings.fog = true;
  renderer->settings.fogColor = {0.0f, 0.0f, 1.0f};
  renderer->settings.fogStart = 30.0f;
  renderer->settings.fogEnd = 60.0f;

  sb::GameObject& camera = world.createObject("Camera");
  auto& lens = camera.addComponent<sb::Camera>();
  lens.fieldOfView = 60.0f;
  lens.referenceAspect = 320.0f / 240.0f;  // the window's own: 60 degrees as they stand
  sb::GameObject& sun = world.createObject("Sun");
  sun.transform().setRotation(sb::eulerDegrees(0, 0, 0));  // shining straight ahead, +z
  sun.addComponent<sb::Light>().intensity = 0.8f;

  // A white box near the camera, lit head-on: ambient 0.2 + light 0.8 = white. One far away on
  // the right, past the fog's end, gone into the fog. A yellow one on the left whose face is
  // about halfway into the fog, so it comes out near grey.
  static const auto cube = sb::boxMesh(Vec3(2.0f));
  auto place = [&](Vec3 at, Vec4 color) {
    sb::GameObject& o = world.createObject("Box");
    o.transform().setPosition(at);
    o.addComponent<sb::MeshRenderer>(cube, color);
  };
  place({0, 0, 6}, {1, 1, 1, 1});
  place({60, 0, 80}, {1, 0, 0, 1});
  place({-15, 0, 43}, {1, 1, 0, 1});

  sb::GameObject& canvas = world.createObject("Canvas");
  auto& layer = canvas.addComponent<sb::Canvas>();
  layer.referenceWidth = 320.0f;
  layer.referenceHeight = 240.0f;
  sb::GameObject& badge = world.createObject("Badge", &canvas);
  badge.addComponent<sb::RectLayout>(Vec2(0, 0), Vec2(0, 0), Vec2(40, 40));
  badge.addComponent<sb::Image>().color = {0, 1, 0, 1};

  // A sprite in the top right corner: one red texel and three white ones, tinted yellow.
  auto sprite = std::make_shared<sb::Sprite>(2, 2);
  std::fill(sprite->pixels().rgba.begin(), sprite->pixels().rgba.end(), 255);
  sprite->pixels().at(0, 0)[1] = sprite->pixels().at(0, 0)[2] = 0;
  sb::GameObject& icon = world.createObject("Icon", &canvas);
  icon.addComponent<sb::RectLayout>(Vec2(1, 0), Vec2(0, 0), Vec2(80, 80));
  auto& iconImage = icon.addComponent<sb::Image>();
  iconImage.sprite = sprite;
  iconImage.color = {1, 1, 0, 1};
  // A magenta word in the bottom left.
  sb::GameObject& word = world.createObject("Word", &canvas);
  word.addComponent<sb::RectLayout>(Vec2(0, 1), Vec2(0, 0), Vec2(120, 40));
  auto& wordText = word.addComponent<sb::Text>();
  wordText.text = "Drift";
  wordText.fontSize = 30;
  wordText.color = {1, 0, 1, 1};

  world.frame(1.0f / 60.0f);
  const sb::Bitmap frame = renderer->lastFrame();
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 240);
  EXPECT_EQ(renderer->stats().meshesDrawn, 3);

  expectColor(frame, {0.5f, 0.5f}, {1, 1, 1}, 0.05f, "the near box, lit");
  expectColor(frame, {0.5f, 0.95f}, {0, 0, 1}, 0.02f, "the sky, in the fog colour");
  expectColor(frame, {0.05f, 0.05f}, {0, 1, 0}, 0.02f, "the canvas badge over the sky");
  // Texel centres sit at the quarter points of the sprite's square.
  expectColor(frame, {(240 + 20) / 320.0f, 20 / 240.0f}, {1, 0, 0}, 0.05f, "red texel, tinted");
  expectColor(frame, {(240 + 60) / 320.0f, 60 / 240.0f}, {1, 1, 0}, 0.05f, "white texel, tinted");
  int magenta = 0;
  for (int y = 200; y < 240; ++y)
    for (int x = 0; x < 120; ++x) {
      const Vec4 c = frame.color(x, y);
      magenta += c.r > 0.8f && c.g < 0.2f && c.b > 0.8f;
    }
  EXPECT_GT(magenta, 60) << "the word's letters are drawn";
  EXPECT_LT(magenta, 120 * 40 / 2) << "as letters, not as a block";

  // Its face is 42 ahead and 15 to the left: 44.6 away, so the fog covers 49% of it.
  const float leftX = 0.5f - 0.5f * (15.0f / 42.0f) / (std::tan(glm::radians(30.0f)) * 320 / 240);
  expectColor(frame, {leftX, 0.5f}, {0.51f, 0.51f, 0.49f}, 0.06f, "the half-fogged box");
}

TEST(GlRenderer, AWindowWithoutACameraShowsTheBackground) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  std::string why;
  sb::GlRenderer* renderer = sbtest::addDrawnRenderer(world, 64, 64, why);
  if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
  renderer->settings.fog = false;
  renderer->settings.backgroundColor = {1, 0, 0};
  world.frame(1.0f / 60.0f);
  expectColor(renderer->lastFrame(), {0.5f, 0.5f}, {1, 0, 0}, 0.02f, "background");
}

}  // namespace

namespace {

// A floor under a dim sky and a spot light aimed down at a patch of it: the patch is lit, the
// floor around it and behind the lamp keeps the ambient's colour.
TEST(GlRenderer, ASpotLightLightsAPatchOfTheFloorInItsCone) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  std::string why;
  sb::GlRenderer* renderer = sbtest::addDrawnRenderer(world, 160, 120, why);
  if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
  renderer->settings.ambientColor = Vec3(0.1f);
  renderer->settings.fog = false;
  renderer->settings.backgroundColor = {0, 0, 0};

  // Looking straight down from 10 above the floor.
  sb::GameObject& camera = world.createObject("Camera");
  camera.transform().setPositionAndRotation({0, 10, 0}, sb::eulerDegrees(90, 0, 0));
  auto& lens = camera.addComponent<sb::Camera>();
  lens.fieldOfView = 60.0f;
  lens.referenceAspect = 160.0f / 120.0f;  // the window's own: 60 degrees as they stand
  static const auto floor = sb::boxMesh({40.0f, 0.2f, 40.0f});
  sb::GameObject& ground = world.createObject("Floor");
  ground.transform().setPosition({0, -0.1f, 0});
  ground.addComponent<sb::MeshRenderer>(floor, Vec4(1));
  // The lamp 3 above the floor's centre, shining straight down in a 40 degree cone: a patch of
  // radius 3 tan 20 = 1.1 on the floor, a sixth of the view's half-width across.
  sb::GameObject& lamp = world.createObject("Lamp");
  lamp.transform().setPositionAndRotation({0, 3, 0}, sb::eulerDegrees(90, 0, 0));
  auto& light = lamp.addComponent<sb::Light>();
  light.type = sb::LightType::Spot;
  light.intensity = 2.0f;
  light.color = {1, 0.5f, 0};
  light.range = 6.0f;
  light.spotAngle = 40.0f;

  world.frame(1.0f / 60.0f);
  const sb::Bitmap frame = renderer->lastFrame();
  // The sky's ambient lights a floor facing up a little more: 0.1 * 1.15. Under the lamp add
  // 2 * (1, 0.5, 0) * (1 - 3/6)^2 = 0.5, 0.25, 0.
  expectColor(frame, {0.5f, 0.5f}, {0.615f, 0.365f, 0.115f}, 0.05f, "the lit patch");
  expectColor(frame, {0.9f, 0.5f}, Vec3(0.115f), 0.02f, "the floor outside the cone");
  light.intensity = 0.0f;
  world.frame(1.0f / 60.0f);
  expectColor(renderer->lastFrame(), {0.5f, 0.5f}, Vec3(0.115f), 0.02f, "a dark lamp");
}

}  // namespace
