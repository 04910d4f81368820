/*
 * Checks what would be drawn, without drawing it: the mesh items, the pose of a moving body's
 * child, and the lights. Worlds are built in code and stepped, since components reach the scene
 * view when a frame runs; a test that changes a lamp therefore steps again before it looks. The
 * view is read from the null renderer, while the pose test calls drawMatrix directly and compares
 * it with the body's interpolated matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "harness/TestWorld.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/NullRenderer.h"

namespace {

using sb::Vec3;

// The fourth column of a glm matrix holds its translation.
Vec3 placeOf(const sb::Mat4& m) { return Vec3(m[3]); }

TEST(DrawList, CopiesOfATemplateShareOneMeshAndHiddenObjectsAreLeftOut) {
  sbtest::TestWorld t;
  t.world.createObject("Camera").addComponent<sb::Camera>();
  const sb::Template piece{"Piece", [](sb::World&, sb::GameObject& root) {
                             // Being static, the mesh is built once and shared by all five copies.
                             // Built anew on each call, it would give every copy its own pointer
                             // and fail the comparison below.
                             static const auto mesh = sb::boxMesh({4, 0.4f, 8});
                             root.addComponent<sb::MeshRenderer>(mesh, sb::Vec4(1));
                           }};
  for (int i = 0; i < 5; ++i) t.world.instantiate(piece, {0, 0, 8.0f * i}, sb::kIdentity);
  // All five copies have this name; whichever one is found, 5 - 1 = 4 items must remain.
  t.world.find("Piece")->setActive(false);
  t.stepFrames(1);
  const sb::SceneView& view = t.world.system<sb::NullRenderer>()->scene();
  ASSERT_EQ(view.items.size(), 4u);
  for (const sb::DrawItem& item : view.items)
    EXPECT_EQ(item.mesh->get(), view.items.front().mesh->get());
  EXPECT_TRUE(view.hasCamera);
}

TEST(DrawList, ABodyAndItsChildrenAreDrawnBetweenTheLastTwoSteps) {
  // 0.03 s frames against 0.02 s steps leave the accumulator part-way through a step.
  sbtest::TestWorld t{1, 0.03f};
  sb::GameObject& car = t.world.createObject("Car");
  car.transform().setPosition({0, 10, 0});
  car.addComponent<sb::BoxCollider>(Vec3(0), Vec3(1));
  auto& body = car.addComponent<sb::RigidBody>();
  sb::GameObject& wheel = t.world.createObject("Wheel", &car);
  wheel.transform().setLocalPosition({1, 0, 0});
  static const auto mesh = sb::cylinderMesh(0.4f, 0.3f);
  wheel.addComponent<sb::MeshRenderer>(mesh, sb::Vec4(1));
  // Seven frames make 0.21 s, which is ten steps of 0.02 s and about 0.01 s over. The assert below
  // makes sure such a remainder exists, as without it the blending would not be put to the test.
  t.stepFrames(7);
  ASSERT_GT(t.world.time().interpolation, 0.05f);

  const sb::Mat4 pose = body.interpolatedWorldMatrix();
  const Vec3 drawn = placeOf(sb::drawMatrix(wheel));
  // The wheel has no body of its own, so it has to follow the car's blended pose: its local offset
  // (1, 0, 0) is carried through that matrix to get the expected place.
  EXPECT_NEAR(glm::distance(drawn, Vec3(pose * sb::Vec4(1, 0, 0, 1))), 0.0f, 1e-4f);
  // The falling body is drawn above where the last step left it.
  EXPECT_GT(drawn.y, wheel.transform().position().y + 1e-4f);
}

}  // namespace

namespace {

TEST(DrawList, SpotLightsAddTheirConesAndNeverBecomeTheScenesLight) {
  sbtest::TestWorld t;
  t.world.createObject("Camera").addComponent<sb::Camera>();
  sb::GameObject& sun = t.world.createObject("Sun");
  // Lights shine along their local +z, which a pitch of 90 degrees turns to point straight down.
  sun.transform().setRotation(sb::eulerDegrees(90, 0, 0));
  auto& sunLight = sun.addComponent<sb::Light>();
  sunLight.intensity = 0.3f;
  sunLight.color = {0.5f, 0.5f, 1.0f};
  // A car moving along +x with a lamp on its nose looking ahead, far brighter than the sun.
  sb::GameObject& car = t.world.createObject("Car");
  // A yaw of 90 degrees turns local +z into world +x, so the lamp's offset (0, 1, 2) ends up at
  // (2, 1, 0) and its beam along (1, 0, 0).
  car.transform().setRotation(sb::eulerDegrees(0, 90, 0));
  sb::GameObject& lamp = t.world.createObject("Lamp", &car);
  lamp.transform().setLocalPosition({0, 1, 2});
  auto& beam = lamp.addComponent<sb::Light>();
  beam.type = sb::LightType::Spot;
  beam.intensity = 5.0f;
  beam.color = {1, 1, 0.5f};
  beam.range = 12.0f;
  beam.spotAngle = 60.0f;
  t.stepFrames(1);

  const sb::SceneView& view = t.world.system<sb::NullRenderer>()->scene();
  EXPECT_NEAR(glm::distance(view.lightDirection, Vec3(0, -1, 0)), 0.0f, 1e-5f);
  // Colour times intensity: 0.3 * (0.5, 0.5, 1). The lamp's 5.0 would show here if the brightest
  // light of any type were picked.
  EXPECT_EQ(view.lightColor, Vec3(0.15f, 0.15f, 0.3f));
  ASSERT_EQ(view.spots.size(), 1u);
  const sb::SpotLightView& s = view.spots.front();
  EXPECT_NEAR(glm::distance(s.position, Vec3(2, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(s.direction, Vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(s.color, Vec3(5, 5, 2.5f));
  EXPECT_FLOAT_EQ(s.range, 12.0f);
  // The spot angle is the full width of the cone, so its edge lies 30 degrees from the axis. A
  // larger cosine means a smaller angle, which puts the inner cone inside the outer one.
  EXPECT_NEAR(s.cosOuter, std::cos(glm::radians(30.0f)), 1e-6f);
  EXPECT_GT(s.cosInner, s.cosOuter);

  auto& renderer = *t.world.system<sb::NullRenderer>();
  beam.intensity = 0.0f;
  t.stepFrames(1);
  EXPECT_TRUE(renderer.scene().spots.empty()) << "a dark lamp adds nothing";
  beam.intensity = 1.0f;
  lamp.setActive(false);
  t.stepFrames(1);
  EXPECT_TRUE(renderer.scene().spots.empty()) << "nor does a hidden one";
}

TEST(DrawList, OnlyTheBrightestSpotLightsAreKeptInCreationOrderAmongEquals) {
  sbtest::TestWorld t;
  t.world.createObject("Camera").addComponent<sb::Camera>();
  // Lamp i stands at x = i, so a kept light's position tells which lamp it came from.
  const float intensities[] = {1, 3, 1, 2, 1, 1, 1, 1, 1, 4, 1};
  for (std::size_t i = 0; i < std::size(intensities); ++i) {
    sb::GameObject& o = t.world.createObject("Lamp");
    o.transform().setPosition({static_cast<float>(i), 0, 0});
    auto& l = o.addComponent<sb::Light>();
    l.type = sb::LightType::Spot;
    l.intensity = intensities[i];
  }
  t.stepFrames(1);
  const sb::SceneView& view = t.world.system<sb::NullRenderer>()->scene();
  ASSERT_EQ(view.spots.size(), sb::kMaxSpotLights);
  // There has to be one entry for each of the kMaxSpotLights places, as the loop below runs to
  // that count. Lamps 7, 8 and 10 also have intensity 1 but were made later, so they are the ones
  // dropped.
  const float keptAt[] = {9, 1, 3, 0, 2, 4, 5, 6};  // 4, 3, 2, then the first five of the 1s
  for (std::size_t i = 0; i < sb::kMaxSpotLights; ++i)
    EXPECT_FLOAT_EQ(view.spots[i].position.x, keptAt[i]) << i;
  EXPECT_EQ(view.lightColor, Vec3(0)) << "no directional light: unlit but for the ambient";
}

}  // namespace
