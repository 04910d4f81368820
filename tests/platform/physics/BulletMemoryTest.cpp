#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <vector>

#include "harness/TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// A second world like the first is built from the blocks Bullet freed when the first went.
TEST(BulletMemory, BlocksBulletFreesAreHandedOutAgain) {
  auto play = [] {
    sbtest::TestWorld t{1, 0.02f};
    for (int i = 0; i < 20; ++i) {
      auto& box = t.world.createObject("Box");
      box.transform().setPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
      box.addComponent<sb::BoxCollider>(sb::Vec3(0.0f), sb::Vec3(1.0f));
      auto& ball = t.world.createObject("Ball");
      ball.transform().setPosition({2.0f * static_cast<float>(i), 2.0f, 0.0f});
      ball.addComponent<sb::SphereCollider>(sb::Vec3(0.0f), 0.4f);
      ball.addComponent<sb::RigidBody>();
    }
    t.stepSeconds(1.0);
  };
  play();
  const sb::physics::BulletMemoryCounts before = sb::physics::bulletMemoryCounts();
  play();
  const sb::physics::BulletMemoryCounts after = sb::physics::bulletMemoryCounts();
  EXPECT_GT(after.requests, before.requests + 100);
  EXPECT_EQ(after.fresh, before.fresh);
}

// Room made ahead (a scene load) is what Bullet's objects of that size are then built in.
TEST(BulletMemory, RoomMadeAheadServesBulletWithoutTheHeap) {
  struct Node {
    char bytes[48];
  };
  sb::physics::reserveBulletObjects<Node>(4000);
  const long long fresh = sb::physics::bulletMemoryCounts().fresh;
  std::vector<void*> taken;
  for (int i = 0; i < 2000; ++i) taken.push_back(btAlignedAlloc(sizeof(Node), 16));
  EXPECT_EQ(sb::physics::bulletMemoryCounts().fresh, fresh);
  for (void* p : taken) btAlignedFree(p);
}

}  // namespace
