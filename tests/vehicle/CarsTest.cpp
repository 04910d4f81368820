// The 21 cars of the gallery as built: the layout the car spawner and the wheel component rely
// on, each car's mounts at its row of the table, and pull that follows the gallery's ratings.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "content/cars/Cars.h"
#include "harness/TestWorld.h"
#include "platform/physics/ConvexCollider.h"
#include "platform/render/Light.h"
#include "vehicle/CarRig.h"
#include "vehicle/MountTable.h"
#include "vehicle/SimpleCarController.h"

namespace {

class EveryCar : public testing::TestWithParam<int> {};

TEST_P(EveryCar, HasTheLayoutAndTheMountsOfItsRow) {
  const int index = GetParam();
  sbtest::TestWorld t;
  sb::GameObject& car = t.world.instantiate(content::carTemplate(index), {0, 5, 0}, sb::kIdentity);
  ASSERT_GE(car.childCount(), 5u);
  EXPECT_NE(car.child(0).getComponent<sb::ConvexCollider>(), nullptr);
  EXPECT_NE(car.child(3).getComponentInChildren<sb::Light>(), nullptr);
  EXPECT_FALSE(car.child(3).activeSelf()) << "the headlight waits for the night";
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_NE(car.child(4).child(i).getComponent<sb::Light>(), nullptr);
  // A car's lamps light the road near it; none may take the sun's place as the scene's light.
  std::vector<sb::Light*> lamps;
  car.getComponentsInChildren(lamps);
  for (const sb::Light* lamp : lamps) EXPECT_EQ(lamp->type, sb::LightType::Spot);

  // Back right, back left, front right, front left.
  const WheelMounts& m = kWheelMounts[static_cast<std::size_t>(index)];
  const std::array<sb::Vec2, 4> row = {{{m.rightX, m.backRightZ},
                                        {m.leftX, m.backLeftZ},
                                        {m.rightX, m.frontRightZ},
                                        {m.leftX, m.frontLeftZ}}};
  sb::GameObject& group = car.child(1);
  ASSERT_EQ(group.childCount(), 4u);
  std::array<sb::WheelCollider*, 4> wheels{};
  for (std::size_t i = 0; i < 4; ++i) {
    wheels[i] = group.child(i).getComponent<sb::WheelCollider>();
    ASSERT_NE(wheels[i], nullptr) << i;
    const sb::Vec3 mount = wheels[i]->transform().localPosition();
    EXPECT_EQ(mount.x, row[i].x) << i;
    EXPECT_EQ(mount.z, row[i].y) << i;
    EXPECT_EQ(mount.y, group.child(0).transform().localPosition().y) << i;
  }

  // The controller's driver side is one side of the car, front and back, and each visible
  // wheel is the model of its own physics wheel.
  const auto& c = *car.getComponent<SimpleCarController>();
  EXPECT_GT(c.motorForce, 0.0f);
  EXPECT_FALSE(c.isGallery);
  EXPECT_EQ(c.rearPassengerW.get(), wheels[0]);
  EXPECT_EQ(c.rearDriverW.get(), wheels[1]);
  EXPECT_EQ(c.frontPassengerW.get(), wheels[2]);
  EXPECT_EQ(c.frontDriverW.get(), wheels[3]);
  const std::pair<const sb::Ref<sb::WheelCollider>*, const sb::Ref<sb::GameObject>*> pairs[] = {
      {&c.frontDriverW, &c.frontDriverT},
      {&c.frontPassengerW, &c.frontPassengerT},
      {&c.rearDriverW, &c.rearDriverT},
      {&c.rearPassengerW, &c.rearPassengerT}};
  for (const auto& [collider, model] : pairs) {
    ASSERT_TRUE(*model);
    const sb::Vec3 a = (*collider)->transform().localPosition();
    const sb::Vec3 b = (*model)->transform().localPosition();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.z, b.z);
  }

  // The painted body spans the wheelbase and the track.
  const sb::Vec3 body = car.child(0).transform().localPosition();
  EXPECT_NEAR(body.z, 0.25f * (m.backRightZ + m.backLeftZ + m.frontLeftZ + m.frontRightZ), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Gallery, EveryCar, testing::Range(0, content::kCarCount));

// Squared speed after one second of gas from rest on flat road, well under the cap.
float pullOf(int index) {
  sbtest::CarRig r(index);
  r.t.stepSeconds(1.0);
  r.gas(true);
  r.t.stepSeconds(1.0);
  return r.squaredSpeed();
}

TEST(Cars, ABetterRatedCarNeverPullsWeaker) {
  std::array<float, content::kCarCount> pull{};
  for (int i = 0; i < content::kCarCount; ++i) {
    pull[static_cast<std::size_t>(i)] = pullOf(i);
    ASSERT_LT(pull[static_cast<std::size_t>(i)], 90.0f) << "car " << i << " reached the cap";
  }
  // Any car rated at least as high in both acc and top, and higher in one, pulls harder,
  // whatever its mass.
  for (int a = 0; a < content::kCarCount; ++a)
    for (int b = 0; b < content::kCarCount; ++b) {
      const content::CarDesign& da = content::carDesign(a);
      const content::CarDesign& db = content::carDesign(b);
      if (da.acc >= db.acc && da.top >= db.top && (da.acc > db.acc || da.top > db.top)) {
        EXPECT_GT(pull[static_cast<std::size_t>(a)], pull[static_cast<std::size_t>(b)])
            << "car " << a << " (" << da.acc << "/" << da.top << ") against car " << b << " ("
            << db.acc << "/" << db.top << ")";
      }
    }
}

}  // namespace
