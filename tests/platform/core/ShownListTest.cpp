// The lists systems walk instead of the world: who is in them as objects are made, shown,
// hidden, re-parented and destroyed; and the cached views of the scene graph that every hook
// reads (shown in the hierarchy, world poses) following every change.
#include <gtest/gtest.h>

#include <vector>

#include "harness/TestWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {

using sb::Vec3;

// Copies the addresses in list order, so a comparison checks both who is listed and in what order.
std::vector<const sb::Camera*> listed(const sb::World& world) {
  std::vector<const sb::Camera*> out;
  for (const sb::Camera& c : world.shown<sb::Camera>()) out.push_back(&c);
  return out;
}

TEST(ShownList, FollowsShowingHidingReparentingAndDestroyingInCreationOrder) {
  sbtest::TestWorld t;
  sb::GameObject& a = t.world.createObject("A");
  sb::GameObject& b = t.world.createObject("B");
  sb::GameObject& folder = t.world.createObject("Folder");
  auto* first = &a.addComponent<sb::Camera>();
  auto* second = &b.addComponent<sb::Camera>();
  EXPECT_EQ(listed(t.world), (std::vector<const sb::Camera*>{first, second}));

  a.setActive(false);
  EXPECT_EQ(listed(t.world), (std::vector<const sb::Camera*>{second}));
  a.setActive(true);
  EXPECT_EQ(listed(t.world), (std::vector<const sb::Camera*>{first, second}))
      << "shown again, it goes back to its place in creation order";

  folder.setActive(false);
  // Nothing is switched off on B itself; a hidden parent is enough to take its camera off the
  // list.
  b.transform().setParent(&folder.transform());
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_EQ(listed(t.world), (std::vector<const sb::Camera*>{first}));
  sb::GameObject& inside = t.world.createObject("Inside", &folder);
  inside.addComponent<sb::Camera>();
  EXPECT_EQ(listed(t.world).size(), 1u) << "not created under a hidden parent";
  folder.setActive(true);
  // Stops the test here on a wrong size, since the next check indexes the list.
  ASSERT_EQ(listed(t.world).size(), 3u);
  // B's camera returns between the other two because it was made second, whatever order they were
  // shown in.
  EXPECT_EQ(listed(t.world)[1], second);

  // Destroying the folder takes B and Inside with it. The list is read only after a frame, when
  // the destroy has taken effect.
  t.world.destroy(folder);
  t.stepFrames(1);
  EXPECT_EQ(listed(t.world), (std::vector<const sb::Camera*>{first}));
  // Destroys the camera component alone; its object A stays.
  t.world.destroy(*first);
  t.stepFrames(1);
  EXPECT_TRUE(t.world.shown<sb::Camera>().empty());
  EXPECT_TRUE(t.world.shown<sb::MeshRenderer>().empty()) << "a kind nothing was made of";
}

TEST(ShownList, ListedKindsAreFoundOnTheirObjectWithoutACast) {
  sbtest::TestWorld t;
  sb::GameObject& o = t.world.createObject("O");
  auto& camera = o.addComponent<sb::Camera>();
  EXPECT_EQ(o.getComponent<sb::Camera>(), &camera);
  EXPECT_EQ(o.getComponent<sb::MeshRenderer>(), nullptr);
  // Asking for the base type must still find the derived component.
  EXPECT_EQ(o.getComponent<sb::Component>(), &camera);
}

TEST(CachedPose, ChildrenFollowEveryChangeOfAnAncestor) {
  sbtest::TestWorld t;
  sb::GameObject& root = t.world.createObject("Root");
  sb::GameObject& mid = t.world.createObject("Mid", &root);
  sb::GameObject& leaf = t.world.createObject("Leaf", &mid);
  mid.transform().setLocalPosition({1, 0, 0});
  leaf.transform().setLocalPosition({0, 0, 1});
  // Reading the pose before the ancestor moves means a cached value exists that the later changes
  // have to replace.
  EXPECT_EQ(leaf.transform().position(), Vec3(1, 0, 1));
  const auto stamp = leaf.transform().changeCount();

  root.transform().setPosition({0, 5, 0});
  EXPECT_EQ(leaf.transform().position(), Vec3(1, 5, 1));
  EXPECT_NE(leaf.transform().changeCount(), stamp) << "physics spots an ancestor's teleport";
  // A quarter turn about the vertical takes the leaf's offset from (1, 0, 1) to (1, 0, -1); the
  // root's height of 5 is added on top.
  root.transform().setRotation(sb::eulerDegrees(0, 90, 0));
  EXPECT_NEAR(glm::distance(leaf.transform().position(), Vec3(1, 5, -1)), 0.0f, 1e-5f);
  root.transform().setLocalScale(Vec3(2));
  // The leaf's own scale was never set, so the 2 comes from the root, two levels up.
  EXPECT_EQ(leaf.transform().lossyScale(), Vec3(2));

  // Moved to another parent, it takes its new parent's pose and keeps its world pose.
  sb::GameObject& other = t.world.createObject("Other");
  other.transform().setPosition({10, 0, 0});
  // With the root doubled, the leaf stands at (2, 5, -2).
  const Vec3 before = leaf.transform().position();
  // To stay there under a parent at (10, 0, 0), the leaf's local position has to become (-8, 5,
  // -2).
  leaf.transform().setParent(&other.transform());
  EXPECT_NEAR(glm::distance(leaf.transform().position(), before), 0.0f, 1e-4f);
  // Moving the new parent by 10 must carry the leaf by 10, which shows it now follows this parent
  // and not the old chain.
  other.transform().setPosition({20, 0, 0});
  EXPECT_NEAR(glm::distance(leaf.transform().position(), before + Vec3(10, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
