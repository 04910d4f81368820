#include <gtest/gtest.h>

#include "harness/TestWorld.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/render/NullRenderer.h"

namespace {

using sb::Vec3;

Vec3 placeOf(const sb::Mat4& m) { return Vec3(m[3]); }

TEST(DrawList, CopiesOfATemplateShareOneMeshAndHiddenObjectsAreLeftOut) {
  sbtest::TestWorld t;
  t.world.createObject("Camera").addComponent<sb::Camera>();
  const sb::Template piece{"Piece", [](sb::World&, sb::GameObject& root) {
                             static const auto mesh = sb::boxMesh({4, 0.4f, 8});
                             root.addComponent<sb::MeshRenderer>(mesh, sb::Vec4(1));
                           }};
  for (int i = 0; i < 5; ++i) t.world.instantiate(piece, {0, 0, 8.0f * i}, sb::kIdentity);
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
  t.stepFrames(7);
  ASSERT_GT(t.world.time().interpolation, 0.05f);

  const sb::Mat4 pose = body.interpolatedWorldMatrix();
  const Vec3 drawn = placeOf(sb::drawMatrix(wheel));
  EXPECT_NEAR(glm::distance(drawn, Vec3(pose * sb::Vec4(1, 0, 0, 1))), 0.0f, 1e-4f);
  // The falling body is drawn above where the last step left it.
  EXPECT_GT(drawn.y, wheel.transform().position().y + 1e-4f);
}

}  // namespace
