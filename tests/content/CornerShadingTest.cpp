// A lit corner piece of scene 0's road, drawn for real (SDL's offscreen driver, Mesa's GLES):
// its surface must shade as one smooth curve. Flat-shaded, the turn's triangles each catch the
// sun and the headlight at their own angle and show as a fan of streaks; the same piece shaded
// flat in this test shows how a fan is seen, so the check is known to catch one.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "content/road/RoadPieces.h"
#include "content/road/RoadTemplates.h"
#include "harness/DrawnWorld.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryStore.h"

namespace {

using sb::Vec3;

// Neighbouring pixels of bare asphalt (darker than the sky, the paint and the headlight's
// pool) whose brightness (the sum of the channels) steps by more than 8 levels of 255: a smooth
// gradient's rounding stays under that, a fan's or a band's edges do not. Along rows and columns.
int streakSteps(const sb::Bitmap& f) {
  auto b = [&](int x, int y) {
    const sb::Vec4 c = f.color(x, y);
    return c.r + c.g + c.b;
  };
  int steps = 0;
  for (int y = 0; y + 1 < f.height; ++y)
    for (int x = 0; x + 1 < f.width; ++x) {
      const float here = b(x, y);
      if (here > 1.2f) continue;
      for (const float there : {b(x + 1, y), b(x, y + 1)})
        steps += there <= 1.2f && std::abs(here - there) > 8.5f / 255.0f;
    }
  return steps;
}

TEST(CornerShading, ALitTurnShowsNoFanOfStreaks) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  std::string why;
  sb::GlRenderer* renderer = sbtest::addDrawnRenderer(world, 320, 240, why);
  if (!renderer) GTEST_SKIP() << "no GLES context here: " << why;
  renderer->settings.fog = false;
  renderer->settings.ambientColor = Vec3(0.25f);

  const road::PieceShape shape = road::buildPiece(road::Piece::TurnRightPlatform);
  sb::GameObject& piece = world.instantiate(road::pieceTemplate(shape), Vec3(0.0f), sb::kIdentity);
  const road::Station& mid = shape.sections[0][shape.sections[0].size() / 2];
  // Looking down on the middle of the arc from above, under a low sun and a headlight cone.
  sb::GameObject& camera = world.createObject("Camera");
  camera.transform().setPositionAndRotation(mid.center + Vec3(0, 9, 0), sb::eulerDegrees(90, 0, 0));
  camera.addComponent<sb::Camera>().fieldOfView = 50.0f;
  sb::GameObject& sun = world.createObject("Sun");
  sun.transform().setRotation(sb::eulerDegrees(35, 60, 0));
  sun.addComponent<sb::Light>().intensity = 0.9f;
  sb::GameObject& lamp = world.createObject("Lamp");
  lamp.transform().setPositionAndRotation(mid.center + Vec3(0, 1.5f, 0) - mid.right * 2.0f,
                                          sb::eulerDegrees(70, 40, 0));
  auto& beam = lamp.addComponent<sb::Light>();
  beam.type = sb::LightType::Spot;
  // A wide soft cone, so that its own fall-off changes slower than a fan's steps.
  beam.intensity = 1.2f;
  beam.range = 30.0f;
  beam.spotAngle = 170.0f;
  renderer->settings.shadows = false;  // the piece alone: nothing to cast

  world.frame(1.0f / 60.0f);
  const int smooth = streakSteps(renderer->lastFrame());

  auto* road = piece.findChild("Road")->getComponent<sb::MeshRenderer>();
  ASSERT_TRUE(road);
  auto flat = std::make_shared<sb::Mesh>(*road->mesh);
  flat->smoothAngle = 0.0f;
  road->mesh = flat;
  world.frame(1.0f / 60.0f);
  const int faceted = streakSteps(renderer->lastFrame());

  EXPECT_GT(faceted, 100) << "shaded flat, the turn shows its fan (the check sees one)";
  EXPECT_LT(smooth, 30) << "smooth: " << smooth << " steps, flat: " << faceted;
}

}  // namespace
