/*
 * Checks how the world keeps track of its objects: handles and refs that outlive what they point
 * to, scene loads that spare kept objects, lookup by name and tag, transforms under a parent, and
 * repeatable random draws. Destroying and scene loading are both requests carried out at the end
 * of a frame, so many tests look once before stepping a frame and once after. The scene tests
 * share a fixture with one scene that holds a singleton and one that does not.
 */
#include <gtest/gtest.h>

#include "harness/TestWorld.h"

namespace {

// The first one created takes the slot, and later ones leave it alone without removing themselves.
// Since a ref to a component that is gone tests false, the next one created after that can claim
// the slot again.
class Single : public sb::Component {
 public:
  static sb::Ref<Single> instance;
  int starts = 0;

 protected:
  void onCreate() override {
    if (!instance) instance = this;
  }
  void onStart() override { ++starts; }
};
sb::Ref<Single> Single::instance;

struct Scenes : ::testing::Test {
  sbtest::TestWorld t;
  void SetUp() override {
    // The slot is static and outlasts each test's world, so it is emptied before the scenes are
    // set up.
    Single::instance.reset();
    t.world.registerScene(5, [](sb::World& w) { w.createObject("single").addComponent<Single>(); });
    t.world.registerScene(6, [](sb::World& w) { w.createObject("other"); });
  }
};

TEST_F(Scenes, RefsTestFalseAfterDestroyAndHandlesAreNotReused) {
  sb::GameObject& a = t.world.createObject("a");
  sb::Ref<sb::GameObject> ref = a;
  const sb::Handle old = a.handle();
  t.world.destroy(a);
  EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
  t.stepFrames(1);
  EXPECT_FALSE(ref);
  sb::GameObject& b = t.world.createObject("b");
  // The place is used again but with another generation, which is what tells an old handle from
  // the new object's.
  EXPECT_EQ(b.handle().index, old.index);
  EXPECT_NE(b.handle().generation, old.generation);
  EXPECT_FALSE(ref) << "a new object in the old slot is not the old object";
}

TEST_F(Scenes, ASingletonSlotIsEmptyAfterItsSceneGoesAndClaimedAgainOnReload) {
  t.loadScene(5);
  ASSERT_TRUE(Single::instance);
  EXPECT_EQ(Single::instance->starts, 1);
  sb::Ref<Single> first = Single::instance;
  t.world.loadScene(6);
  EXPECT_TRUE(Single::instance) << "a load waits for the end of the frame";
  t.stepFrames(1);
  EXPECT_FALSE(Single::instance);
  EXPECT_EQ(t.world.sceneIndex(), 6);
  t.world.loadScene(5);
  t.stepFrames(1);
  ASSERT_TRUE(Single::instance);
  EXPECT_FALSE(first);
  // This is a new component, so its count starts from zero: one start, already made within the
  // frame that loaded the scene.
  EXPECT_EQ(Single::instance->starts, 1) << "created and started before the next frame";
}

TEST_F(Scenes, KeptObjectsSurviveLoadsAndKeepTheirSlot) {
  t.loadScene(5);
  // Without this, the load of scene 6 would remove the object, as in the test before.
  t.world.keepAlive(Single::instance->gameObject());
  sb::Ref<Single> kept = Single::instance;
  t.world.loadScene(6);
  t.stepFrames(1);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Single::instance, kept);
  t.world.loadScene(5);
  t.stepFrames(1);
  EXPECT_EQ(Single::instance, kept) << "the copy in the reloaded scene finds the slot taken";
  // The kept component and the reloaded scene's copy are both alive, because Single does not
  // destroy a copy that finds the slot taken.
  EXPECT_EQ(t.world.liveComponentCount(), 2u);
}

// A kept singleton's copy in a reloaded scene removes itself as it is created.
class SelfRemoving : public sb::Component {
 public:
  // Static, as the component itself is gone by the time the count is read.
  static inline int starts = 0;

 protected:
  // The destroy is asked for before the first run, which must then be skipped although removal
  // itself comes later.
  void onCreate() override { world().destroy(*this); }
  void onStart() override { ++starts; }
};

TEST_F(Scenes, AComponentDestroyedAtItsCreationNeverRunsItsFirstRun) {
  SelfRemoving::starts = 0;
  t.world.registerScene(7, [](sb::World& w) {
    w.createObject("copy").addComponent<SelfRemoving>();
    w.createObject("single").addComponent<Single>();
  });
  t.loadScene(7);
  t.stepFrames(1);
  EXPECT_EQ(SelfRemoving::starts, 0);
  EXPECT_EQ(Single::instance->starts, 1) << "its neighbours run as usual";
  EXPECT_EQ(t.world.liveComponentCount(), 1u);
}

TEST_F(Scenes, FindByTagSeesOnlyShownObjects) {
  sb::GameObject& a = t.world.createObject("a");
  a.setTag("capsule");
  EXPECT_EQ(t.world.findWithTag("capsule"), &a);
  a.setActive(false);
  EXPECT_EQ(t.world.findWithTag("capsule"), nullptr);
}

// find gives the first shown object of that name in handle order, whatever it was called when
// it was made and whichever place it took.
TEST_F(Scenes, FindSeesRenamesHiddenDestroyedAndReusedPlaces) {
  // Handle order follows the places taken: first, second, then the spare. The steps below change
  // which of them is the lowest one shown under the name.
  sb::GameObject& first = t.world.createObject("pedal");
  sb::GameObject& second = t.world.createObject("pedal");
  sb::GameObject& renamed = t.world.createObject("spare");
  EXPECT_EQ(t.world.find("pedal"), &first);
  first.setActive(false);
  EXPECT_EQ(t.world.find("pedal"), &second);
  t.world.destroy(second);
  EXPECT_EQ(t.world.find("pedal"), nullptr) << "a destroyed object is gone at once for find";
  renamed.setName("pedal");
  EXPECT_EQ(t.world.find("pedal"), &renamed);
  renamed.setName("other");
  EXPECT_EQ(t.world.find("pedal"), nullptr);
  EXPECT_EQ(t.world.find("other"), &renamed);
  t.stepFrames(1);
  sb::GameObject& reused = t.world.createObject("pedal");  // takes the destroyed one's place
  // The newest object sits in second's old place, ahead of renamed, so handle order is no longer
  // the order of creation.
  EXPECT_LT(reused.handle().index, renamed.handle().index);
  EXPECT_EQ(t.world.find("pedal"), &reused);
  // Shown again, the first object has the lowest place and wins over the reused one.
  first.setActive(true);
  EXPECT_EQ(t.world.find("pedal"), &first);
  EXPECT_EQ(t.world.find("pedals"), nullptr);
  EXPECT_EQ(t.world.find(""), nullptr);
}

// Over thousands of objects sharing a few names, made, hidden, renamed and destroyed in turn
// (places reused, the table of names growing under it), find agrees with a look at every
// object in handle order.
TEST_F(Scenes, FindAgreesWithALookAtEveryObjectThroughGrowthAndReuse) {
  std::vector<sb::Ref<sb::GameObject>> made;
  // The slow but plain answer to compare with: of the shown objects with this name, the one with
  // the lowest handle index. Refs to objects already gone give null and are passed over, so the
  // list never needs pruning. Objects waiting for removal still have a live ref and must be ruled
  // out by isDestroying.
  auto firstShown = [&](const std::string& name) -> sb::GameObject* {
    sb::GameObject* best = nullptr;
    for (const auto& ref : made) {
      sb::GameObject* o = ref.get();
      if (!o || o->isDestroying() || o->name() != name || !o->activeInHierarchy()) continue;
      if (!best || o->handle().index < best->handle().index) best = o;
    }
    return best;
  };
  const char* names[] = {"gas", "brake", "left", "right", "coin", "piece", "wheel"};
  // A failed ASSERT leaves only this lambda, not the test, so the rounds go on and later ones may
  // fail too.
  auto check = [&](int round) {
    for (const char* name : names)
      ASSERT_EQ(t.world.find(name), firstShown(name)) << name << " in round " << round;
  };
  sb::Random& pick = t.world.random();
  // Six rounds of 700 make 4200 objects in all, with about an eighth of the living destroyed in
  // each round.
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 700; ++i) {
      sb::GameObject& o = t.world.createObject(names[pick.range(0, 6)]);
      o.addComponent<sb::Component>();  // components take handle places between objects
      made.emplace_back(o);
    }
    check(round);
    for (auto& ref : made) {
      sb::GameObject* o = ref.get();
      if (!o) continue;
      // Both bounds can be drawn, so there are eight outcomes: one each for destroying, toggling
      // and renaming, and five that leave the object as it is.
      switch (pick.range(0, 7)) {
        case 0:
          t.world.destroy(*o);
          break;
        case 1:
          o->setActive(!o->activeSelf());
          break;
        case 2:
          o->setName(names[pick.range(0, 6)]);
          break;
        default:
          break;
      }
    }
    // Checked before the frame ends, while destroyed objects still hold their places, and again
    // once those are free.
    check(round);
    t.stepFrames(1);  // the destroyed go, and their places are free for the next round
    check(round);
  }
}

TEST(Transforms, ParentFrameAndWorldFrameAgree) {
  sbtest::TestWorld t;
  sb::GameObject& parent = t.world.createObject("parent");
  parent.transform().setPosition({10, 0, 0});
  // A quarter turn about y carries the parent's z axis onto the world's x axis, so the child one
  // unit along local z lands at x = 10 + 1 = 11.
  parent.transform().setRotation(sb::eulerDegrees(0, 90, 0));
  sb::GameObject& child = t.world.createObject("child", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  const sb::Vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  // The way back: the world offset from the parent is (0, 5, -2), and undoing the turn makes it
  // (2, 5, 0).
  child.transform().setPosition({10, 5, -2});
  const sb::Vec3 local = child.transform().localPosition();
  EXPECT_NEAR(local.x, 2.0f, 1e-5f);
  EXPECT_NEAR(local.y, 5.0f, 1e-5f);
  EXPECT_NEAR(local.z, 0.0f, 1e-5f);
  EXPECT_EQ(&parent.child(0), &child);
  // The angles must come back as given, with 250 staying 250 and not turning into -110.
  const sb::Vec3 e = sb::toEulerDegrees(sb::eulerDegrees(10, 250, 30));
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.y, 250.0f, 1e-3f);
  EXPECT_NEAR(e.z, 30.0f, 1e-3f);
}

TEST(RandomDraws, BothBoundsComeUpAndSeedsRepeat) {
  // Two generators with one seed are drawn in step and must agree every time. With 15 possible
  // values, 2000 draws leave practically no chance of missing either bound.
  sb::Random a(42), b(42);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.range(0, 14);
    ASSERT_EQ(v, b.range(0, 14));
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 14);
    low |= v == 0;
    high |= v == 14;
  }
  EXPECT_TRUE(low && high);
  for (int i = 0; i < 1000; ++i) {
    const float f = a.range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
  // A range of a single value is allowed and gives that value.
  EXPECT_EQ(a.range(5, 5), 5);
}

}  // namespace
