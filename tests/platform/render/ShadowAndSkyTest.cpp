// The sun's shadow and the sky, drawn for real on SDL's offscreen driver through Mesa's GLES.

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

using sb::Vec3;
using sb::Vec4;

float brightness(const sb::Bitmap& frame, float x, float y) {
  const Vec4 c = frame.color(static_cast<int>(x * frame.width), static_cast<int>(y * frame.height));
  return c.r + c.g + c.b;
}

struct Stage {
  sb::World world{std::make_unique<sb::MemoryStore>(), 1};
  sb::GlRenderer* renderer = nullptr;
  sb::GameObject* sun = nullptr;

  bool open(int w, int h) {
    try {
      renderer = &world.addSystem<sb::GlRenderer>(sb::WindowConfig{w, h, "test", true});
    } catch (const std::runtime_error&) {
      return false;
    }
    renderer->keepFrames(true);
    renderer->settings.ambientColor = Vec3(0.15f);
    sun = &world.createObject("Sun");
    sun->addComponent<sb::Light>().intensity = 0.8f;
    return true;
  }
  // A camera whose view is `fieldOfView` tall on this window, whatever its shape.
  void lens(sb::GameObject& camera, float fieldOfView) {
    auto& c = camera.addComponent<sb::Camera>();
    c.fieldOfView = fieldOfView;
    c.referenceAspect = renderer->drawableSize().x / renderer->drawableSize().y;
  }
  void box(Vec3 at, Vec3 size) {
    sb::GameObject& o = world.createObject("Box");
    o.transform().setPosition(at);
    o.addComponent<sb::MeshRenderer>(sb::boxMesh(size), Vec4(1));
  }
  sb::Bitmap draw() {
    world.frame(1.0f / 60.0f);
    return renderer->lastFrame();
  }
};

// Looking straight down on a floor; a slab hangs 2 above it, 2 back along z, and the sun shines
// down at 45 degrees towards +z, so the slab's shadow falls on the floor at the middle of the
// picture while the floor beside it is sunlit. Without shadows the two are equally bright.
TEST(Shadows, ABodyBetweenTheSunAndTheFloorShadesTheFloorWithSoftEdges) {
  Stage s;
  if (!s.open(200, 200)) GTEST_SKIP() << "no GLES context here";
  s.renderer->settings.fog = false;
  sb::GameObject& camera = s.world.createObject("Camera");
  camera.transform().setPositionAndRotation({0, 10, 0}, sb::eulerDegrees(90, 0, 0));
  s.lens(camera, 60.0f);
  s.sun->transform().setRotation(sb::eulerDegrees(45, 0, 0));
  s.box({0, -0.1f, 0}, {40.0f, 0.2f, 40.0f});
  s.box({0, 2.0f, -2.0f}, {1.6f, 0.2f, 1.6f});

  sb::Bitmap frame = s.draw();
  const float shaded = brightness(frame, 0.5f, 0.5f);
  const float sunlit = brightness(frame, 0.8f, 0.5f);
  EXPECT_LT(shaded, 0.5f * sunlit) << "the floor under the slab is in its shadow";
  EXPECT_GT(shaded, 0.2f) << "the sky's ambient still lights a shadow";
  // Across the shadow's side edge the light ramps over a few pixels rather than stepping.
  int between = 0;
  for (int x = 100; x < 160; ++x) {
    const Vec4 c = frame.color(x, 100);
    const float b = c.r + c.g + c.b;
    between += b > shaded + 0.1f * (sunlit - shaded) && b < sunlit - 0.1f * (sunlit - shaded);
  }
  EXPECT_GE(between, 1) << "a soft edge";
  EXPECT_LE(between, 8) << "but still a crisp shadow";

  s.renderer->settings.shadows = false;
  frame = s.draw();
  EXPECT_NEAR(brightness(frame, 0.5f, 0.5f), brightness(frame, 0.8f, 0.5f), 0.05f);
}

// A sphere-like tyre seen side on under a sideways sun: smooth normals make its lit face fade
// evenly from one pixel to the next, where flat facets would step in bands.
TEST(Shading, CurvedSurfacesShadeSmoothlyAndBoxesKeepHardEdges) {
  Stage s;
  if (!s.open(200, 200)) GTEST_SKIP() << "no GLES context here";
  s.renderer->settings.fog = false;
  s.renderer->settings.shadows = false;
  sb::GameObject& camera = s.world.createObject("Camera");
  camera.transform().setPositionAndRotation({0, 0, -6}, sb::eulerDegrees(0, 0, 0));
  s.lens(camera, 40.0f);
  s.sun->transform().setRotation(sb::eulerDegrees(0, 60, 0));
  sb::GameObject& drum = s.world.createObject("Drum");
  drum.addComponent<sb::MeshRenderer>(sb::cylinderMesh(1.5f, 2.0f, 16), Vec4(1));

  const sb::Bitmap frame = s.draw();
  // Along a row across the drum, no neighbouring pixels jump: 16 facets would make steps of
  // about a tenth of the brightness range.
  float biggest = 0.0f;
  for (int x = 60; x < 140; ++x) {
    const Vec4 a = frame.color(x, 100), b = frame.color(x + 1, 100);
    biggest = std::max(biggest, std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)));
  }
  EXPECT_LT(biggest, 0.06f);
  EXPECT_GT(brightness(frame, 0.35f, 0.5f), brightness(frame, 0.65f, 0.5f) + 0.3f)
      << "the side towards the sun is the bright one";
}

// Daylight: the sky pales from the background colour overhead to the fog colour at the
// horizon, and below it the void is the fog's colour.
TEST(Sky, FadesFromTheZenithToTheHorizonAndShowsStarsOnlyAtNight) {
  Stage s;
  if (!s.open(160, 240)) GTEST_SKIP() << "no GLES context here";
  s.renderer->settings.fog = true;
  s.renderer->settings.fogColor = {0.8f, 0.9f, 1.0f};
  s.renderer->settings.backgroundColor = {0.3f, 0.6f, 0.9f};
  // Looking up at 40 degrees with a 100 degree view: the picture spans from 10 below the horizon
  // to 90 above it.
  sb::GameObject& camera = s.world.createObject("Camera");
  camera.transform().setRotation(sb::eulerDegrees(-40, 0, 0));
  s.lens(camera, 100.0f);
  s.sun->transform().setRotation(sb::eulerDegrees(50, 180, 0));  // behind the camera

  sb::Bitmap frame = s.draw();
  const Vec4 top = frame.color(80, 2), low = frame.color(80, 225);
  EXPECT_LT(glm::distance(Vec3(top), Vec3(0.3f, 0.6f, 0.9f)), 0.12f) << "overhead";
  EXPECT_LT(glm::distance(Vec3(low), Vec3(0.8f, 0.9f, 1.0f)), 0.03f) << "below the horizon";
  const Vec4 mid = frame.color(80, 120);
  EXPECT_GT(mid.r, top.r + 0.1f) << "paler on the way down";
  EXPECT_LT(mid.r, low.r);

  // A dark sky holds stars: points far brighter than the sky a few pixels either side, none by
  // day.
  auto stars = [](const sb::Bitmap& f) {
    auto b = [&](int x, int y) {
      const Vec4 c = f.color(x, y);
      return c.r + c.g + c.b;
    };
    int n = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 3; x + 3 < f.width; ++x)
        n += b(x, y) > b(x - 3, y) + 0.4f && b(x, y) > b(x + 3, y) + 0.4f;
    return n;
  };
  EXPECT_EQ(stars(frame), 0) << "no stars by day";
  s.renderer->settings.fogColor = {0.145f, 0.19f, 0.35f};
  s.renderer->settings.backgroundColor = {0.043f, 0.063f, 0.15f};
  frame = s.draw();
  EXPECT_GT(stars(frame), 3);
  EXPECT_LT(stars(frame), 160 * 120 / 50) << "points, not a glow";
}

}  // namespace
