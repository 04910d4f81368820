// Scene 0 as the game builds it, drawn on GLES: the sky it shows by day, at dusk and at night,
// and the car's shadow on the road.

#include <gtest/gtest.h>

#include <stdexcept>

#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "harness/DrawnWorld.h"
#include "platform/app/EngineSystems.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryStore.h"
#include "run/BallController.h"
#include "run/CameraFollow.h"
#include "run/ScoreLinks.h"

namespace {

using sb::Vec3;

// The mean colour of a small block of the frame.
Vec3 colourAt(const sb::Bitmap& frame, int cx, int cy) {
  Vec3 sum(0.0f);
  for (int y = cy - 2; y <= cy + 2; ++y)
    for (int x = cx - 2; x <= cx + 2; ++x) sum += Vec3(frame.color(x, y));
  return sum / 25.0f;
}

Vec3 hex(unsigned rgb) {
  return Vec3((rgb >> 16 & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f);
}

struct SceneLook : ::testing::Test {
  sb::World world{std::make_unique<sb::MemoryStore>(), 1};
  sb::GlRenderer* renderer = nullptr;
  sb::GameObject* camera = nullptr;

  void SetUp() override {
    std::string why;
    renderer = sbtest::installDrawnEngine(world, 320, 180, why);
    if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
    world.store().setInt(keys::Tutorial, 2);
  }
  void load(bool night) {
    world.store().setInt(keys::isNight, night ? 1 : 0);
    content::registerScenes(world);
    world.loadSceneNow(content::kRunScene);
    steps(20);  // past the scene's fade-in
    camera = world.findWithTag("MainCamera");
    ASSERT_TRUE(camera);
  }
  void steps(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
  }
  // High over the road and the clouds, looking `up` degrees above the horizon; the middle of
  // the screen, where the start screen has no HUD, shows only sky.
  sb::Bitmap skyAt(float up) {
    if (auto* follow = camera->getComponent<CameraFollow>()) follow->setEnabled(false);
    camera->transform().setPosition(camera->transform().position() + Vec3(0.0f, 300.0f, 0.0f));
    // The picture is drawn from the set pieces' dolly under the camera.
    sb::GameObject* dolly = world.find("Dolly");
    (dolly ? dolly : camera)->transform().setRotation(sb::eulerDegrees(-up, 30.0f, 0.0f));
    steps(1);
    return renderer->lastFrame();
  }
};

// Level with the horizon the middle of the screen is the horizon's colour; high up, the sky
// deepens to the zenith's: the palette's #4FA3E0 over #CDEBFA by day, #0B1026 over #25305A at
// night.
TEST_F(SceneLook, TheSkyShowsThePalettesDayColours) {
  load(false);
  const Vec3 horizon = colourAt(skyAt(0.0f), 160, 92);
  EXPECT_LT(glm::distance(horizon, hex(0xCDEBFA)), 0.08f) << horizon.r << " " << horizon.b;
  const Vec3 high = colourAt(skyAt(80.0f), 160, 90);
  EXPECT_LT(glm::distance(high, hex(0x4FA3E0)), 0.15f) << high.r << " " << high.b;
  EXPECT_GT(high.b, high.r + 0.3f) << "a deep blue overhead";
}

TEST_F(SceneLook, TheSkyShowsThePalettesNightColours) {
  load(true);
  const Vec3 horizon = colourAt(skyAt(0.0f), 160, 92);
  EXPECT_LT(glm::distance(horizon, hex(0x25305A)), 0.08f) << horizon.r << " " << horizon.b;
  const Vec3 high = colourAt(skyAt(80.0f), 160, 90);
  EXPECT_LT(glm::distance(high, hex(0x0B1026)), 0.1f) << high.r << " " << high.b;
}

// Nightfall passes through dusk: on the way, the horizon glows orange (#F08A5D) under a sky
// that is neither the day's nor the night's.
TEST_F(SceneLook, NightfallPassesThroughAnOrangeDusk) {
  load(false);
  skyAt(0.0f);
  scorelinks::switchToNight(world);
  bool dusk = false;
  for (int i = 0; i < 40 && !dusk; ++i) {
    steps(15);
    const Vec3 h = colourAt(renderer->lastFrame(), 160, 92);
    dusk = glm::distance(h, hex(0xF08A5D)) < 0.12f;
  }
  EXPECT_TRUE(dusk);
  steps(600);
  const Vec3 night = colourAt(renderer->lastFrame(), 160, 92);
  EXPECT_LT(glm::distance(night, hex(0x25305A)), 0.08f) << "and ends on the night's";
}

// The sun casts the car's shadow onto the road: with shadows on, pixels round the car are
// darker than with them off, and far fewer are once the car is not drawn.
TEST_F(SceneLook, TheCarCastsAShadowOnTheRoad) {
  load(false);
  auto darkened = [&] {
    renderer->settings.shadows = false;
    steps(1);
    const sb::Bitmap off = renderer->lastFrame();
    renderer->settings.shadows = true;
    steps(1);
    const sb::Bitmap on = renderer->lastFrame();
    int n = 0;
    for (int y = 0; y < on.height; ++y)
      for (int x = 0; x < on.width; ++x) {
        const Vec3 a(on.color(x, y)), b(off.color(x, y));
        n += a.r + a.g + a.b < (b.r + b.g + b.b) * 0.8f;
      }
    return n;
  };
  const int withCar = darkened();
  ASSERT_TRUE(BallController::instance);
  const sb::Transform* car = &BallController::instance->transform();
  world.forEachComponent([&](sb::Component& c) {
    auto* r = dynamic_cast<sb::MeshRenderer*>(&c);
    if (!r) return;
    for (const sb::Transform* up = &c.transform(); up; up = up->parent())
      if (up == car) r->setEnabled(false);
  });
  const int withoutCar = darkened();
  EXPECT_GT(withCar - withoutCar, 120)
      << withCar << " shaded pixels with the car, " << withoutCar << " without";
}

}  // namespace
