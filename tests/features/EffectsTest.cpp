// The effects a player sees answer what happens on the road: smoke and skid marks while the tyres
// slide and none once they grip, a blast and a shake at a mine, streaks behind a boost, sparks
// where a coin was taken.

#include <gtest/gtest.h>

#include "content/HudNames.h"
#include "economy/PersistentKeys.h"
#include "effects/CameraShake.h"
#include "features/Mine.h"
#include "features/NITRO.h"
#include "features/ZoneRig.h"
#include "harness/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "vehicle/CarEffects.h"

namespace {

std::size_t puffs(sb::World& w) { return w.system<sb::ParticleSystem>()->liveCount(false); }
std::size_t strips(sb::World& w) { return w.system<sb::ParticleSystem>()->liveCount(true); }

// Scene 0 after the tutorial, driven through the HUD's pedals: a handbrake drift, then the car
// let roll straight until it grips again.
TEST(Effects, ADriftSmokesAndLeavesSkidMarksThatFadeOnceTheTyresGrip) {
  sbtest::TestWorld t;
  t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
  t.loadScene(content::kRunScene);
  auto pedal = [&](const char* name) -> sb::GameObject& { return *t.world.find(name); };
  t.stepSeconds(0.5);
  t.tap();
  t.stepSeconds(0.1);
  t.press(pedal(content::hud::kGasPedal), 1);
  t.stepSeconds(2.2);
  EXPECT_EQ(puffs(t.world), 0u) << "driving straight on the gas: no smoke";
  EXPECT_EQ(strips(t.world), 0u);

  t.press(pedal(content::hud::kBrakePedal), 2);
  t.press(pedal(content::hud::kRightPedal), 3);
  t.stepSeconds(0.3);
  EXPECT_GT(puffs(t.world), 4u) << "smoke from the sliding rear tyres";
  EXPECT_GT(strips(t.world), 2u) << "skid marks under them";

  t.release(pedal(content::hud::kRightPedal), 3);
  t.release(pedal(content::hud::kBrakePedal), 2);
  t.release(pedal(content::hud::kGasPedal), 1);
  t.stepSeconds(0.1);
  const std::size_t laid = strips(t.world);

  t.stepSeconds(1.5);
  EXPECT_EQ(puffs(t.world), 0u) << "the smoke is gone a second after the slide";
  EXPECT_GE(strips(t.world), laid) << "the marks stay a while";
  t.stepSeconds(5.0);
  EXPECT_EQ(strips(t.world), 0u) << "and fade by themselves";
}

TEST(Effects, AMineBlastsAndShakesTheCameraForAMoment) {
  zonetest::ZoneRig r;
  sb::GameObject& cameraObject = r.t.world.createObject("Camera");
  auto& camera = cameraObject.addComponent<sb::Camera>();
  cameraObject.addComponent<CameraShake>();
  r.zone<Mine>({3.0f, -1.0f, 0.0f});
  r.send({6.0f, -4.0f, 1.5f});
  const std::size_t before = puffs(r.t.world);
  const int hit = r.framesUntil([&] { return puffs(r.t.world) > before + 10; });
  ASSERT_GE(hit, 0) << "no blast";
  r.t.stepFrames(2);
  EXPECT_GT(glm::length(camera.shake), 0.01f) << "the camera shakes";
  EXPECT_EQ(cameraObject.transform().position(), sb::Vec3(0.0f)) << "only the picture moves";
  r.t.stepSeconds(1.0);
  EXPECT_EQ(camera.shake, sb::Vec3(0.0f)) << "and settles";
}

TEST(Effects, ANitroBoostTrailsCyanStreaksWhileItLasts) {
  zonetest::ZoneRig r;
  r.car->gameObject().addComponent<CarEffects>();
  r.zone<NITRO>({4.0f, 0.0f, 0.0f});
  r.send({8.0f, 0.0f, 0.0f});
  const int boosted = r.framesUntil([&] { return puffs(r.t.world) > 0; });
  ASSERT_GE(boosted, 0) << "no streaks";
  r.t.stepSeconds(0.5);
  int cyan = 0;
  r.t.world.system<sb::ParticleSystem>()->forEachLive(
      [&](const sb::Particle& p) { cyan += p.color.b > p.color.r * 2.0f; });
  EXPECT_GT(cyan, 10);
  r.t.stepSeconds(2.5);
  EXPECT_EQ(puffs(r.t.world), 0u) << "the boost is over";
}

}  // namespace
