#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/TestWorld.h"

namespace {

using Log = std::vector<std::string>;

class Recorder : public sb::Component {
 public:
  Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  const sb::Operations& operations() const override {
    static const sb::Operations ops = sb::Operations::of<Recorder>({{"Ping", &Recorder::Ping}});
    return ops;
  }
  void Ping() { log_.push_back(name_ + ".ping"); }

 protected:
  void onCreate() override { log_.push_back(name_ + ".create"); }
  void onStart() override {
    log_.push_back(name_ + ".start");
    invokeRepeating("Ping", 0.0f, 0.02f);
  }
  void onFixedUpdate() override { log_.push_back(name_ + ".fixed"); }
  void onUpdate() override {
    log_.push_back(name_ + ".update dt=" + std::to_string(time().deltaTime));
  }
  void onLateUpdate() override { log_.push_back(name_ + ".late"); }
  void onGui() override { log_.push_back(name_ + ".gui"); }

 private:
  Log& log_;
  std::string name_;
};

class SystemRecorder : public sb::WorldSystem {
 public:
  explicit SystemRecorder(Log& log) : log_(log) {}
  void beginFrame(sb::World&) override { log_.push_back("input"); }
  void physicsStep(sb::World& w, float step) override {
    log_.push_back("physics " + std::to_string(step) + (w.time().inFixedStep ? " in" : " out"));
  }
  void afterUpdate(sb::World&) override { log_.push_back("animate"); }
  void render(sb::World&) override { log_.push_back("render"); }
  void present(sb::World&) override { log_.push_back("present"); }

 private:
  Log& log_;
};

TEST(FrameOrder, HooksRunInTheDocumentedOrder) {
  Log log;
  sbtest::TestWorld t(1, 0.02f);
  t.world.addSystem<SystemRecorder>(log);
  t.world.registerScene(7, [&](sb::World& w) {
    w.createObject("a").addComponent<Recorder>(log, "a");
    w.createObject("b").addComponent<Recorder>(log, "b");
  });
  t.world.loadSceneNow(7);
  EXPECT_EQ(log, (Log{"a.create", "b.create", "a.start", "b.start"}));

  // The pings started at 0 every 0.02 s: by the first frame's pass, at 0.02, two of each fell due.
  log.clear();
  t.stepFrames(1);
  EXPECT_EQ(log, (Log{"input", "a.fixed", "b.fixed", "physics 0.020000 in", "a.update dt=0.020000",
                      "b.update dt=0.020000", "a.ping", "b.ping", "a.ping", "b.ping", "a.late",
                      "b.late", "animate", "render", "a.gui", "b.gui", "present"}));
}

TEST(FrameOrder, TimeScaleZeroStopsStepsAndTimersButNotUpdates) {
  Log log;
  sbtest::TestWorld t(1, 0.02f);
  t.world.addSystem<SystemRecorder>(log);
  t.world.createObject("a").addComponent<Recorder>(log, "a");
  t.stepFrames(1);
  t.world.setTimeScale(0.0f);
  log.clear();
  t.stepFrames(2);
  EXPECT_EQ(log, (Log{"input", "a.update dt=0.000000", "a.late", "animate", "render", "a.gui",
                      "present", "input", "a.update dt=0.000000", "a.late", "animate", "render",
                      "a.gui", "present"}));
  EXPECT_FLOAT_EQ(t.world.time().unscaledDeltaTime, 0.02f);
}

TEST(FrameOrder, FixedStepsFollowTheAccumulator) {
  struct Case {
    float frameTime;
    int frames;
    int expectedSteps;
  };
  // 1/60 s frames give 5 steps in 6 frames; a long frame is clamped to 0.25 s and capped at five
  // steps, so the game slows rather than runs behind.
  for (const Case& c : {Case{1.0f / 60.0f, 6, 5}, Case{0.02f, 10, 10}, Case{0.05f, 2, 5},
                        Case{1.0f, 1, 5}, Case{0.005f, 8, 2}}) {
    Log log;
    sbtest::TestWorld t(1, c.frameTime);
    int steps = 0;
    struct Counter : sb::WorldSystem {
      int* n;
      explicit Counter(int* p) : n(p) {}
      void physicsStep(sb::World&, float) override { ++*n; }
    };
    t.world.addSystem<Counter>(&steps);
    t.stepFrames(c.frames);
    EXPECT_EQ(steps, c.expectedSteps) << "frame time " << c.frameTime;
  }
}

TEST(Lifecycle, ComponentsOfHiddenObjectsAreCreatedWhenFirstShown) {
  Log log;
  sbtest::TestWorld t;
  sb::GameObject* hidden = nullptr;
  t.world.registerScene(7, [&](sb::World& w) {
    sb::GameObject& parent = w.createObject("parent");
    parent.setActive(false);
    sb::GameObject& child = w.createObject("child", &parent);
    child.addComponent<Recorder>(log, "child");
    hidden = &parent;
  });
  t.world.loadSceneNow(7);
  t.stepFrames(2);
  EXPECT_TRUE(log.empty());
  hidden->setActive(true);
  EXPECT_EQ(log, (Log{"child.create"}));
  t.stepFrames(1);
  EXPECT_EQ(log.at(1), "child.start");
}

// Moving an object out from under a hidden parent shows it as surely as showing it does: its
// components are created at once, not at some later, unrelated showing, and start next frame.
TEST(Lifecycle, ComponentsMovedIntoViewAreCreatedAtOnce) {
  struct Case {
    const char* name;
    bool toShownParent;  // else taken out to the root
    bool selfShown;      // the moved object's own flag
    bool created;
  };
  for (const Case& c :
       {Case{"under a shown parent", true, true, true}, Case{"to the root", false, true, true},
        Case{"hidden itself, under a shown parent", true, false, false}}) {
    Log log;
    sbtest::TestWorld t;
    sb::GameObject& hiddenParent = t.world.createObject("hidden parent");
    hiddenParent.setActive(false);
    sb::GameObject& shownParent = t.world.createObject("shown parent");
    sb::GameObject& moved = t.world.createObject("moved", &hiddenParent);
    moved.setActive(c.selfShown);
    t.world.createObject("inner", &moved).addComponent<Recorder>(log, "inner");
    t.stepFrames(1);
    ASSERT_TRUE(log.empty()) << c.name;

    moved.transform().setParent(c.toShownParent ? &shownParent.transform() : nullptr);
    EXPECT_EQ(log, c.created ? Log{"inner.create"} : Log{}) << c.name;
    t.stepFrames(1);
    EXPECT_EQ(log.size() > 1 && log[1] == "inner.start", c.created) << c.name;
  }
}

// A creation hook that shows an object must not cost the components still waiting on hidden
// objects their creation (a run's spare cars were lost this way when the chosen car was shown).
class ShowsOnCreate : public sb::Component {
 public:
  explicit ShowsOnCreate(sb::GameObject& target) : target_(target) {}

 protected:
  void onCreate() override { target_.setActive(true); }

 private:
  sb::GameObject& target_;
};

TEST(Lifecycle, ShowingFromACreationHookKeepsOtherHiddenComponentsWaiting) {
  Log log;
  sbtest::TestWorld t;
  sb::GameObject* later = nullptr;
  t.world.registerScene(7, [&](sb::World& w) {
    sb::GameObject& shownByHook = w.createObject("shownByHook");
    shownByHook.setActive(false);
    w.createObject("body", &shownByHook).addComponent<Recorder>(log, "body");
    later = &w.createObject("later");
    later->setActive(false);
    w.createObject("inner", later).addComponent<Recorder>(log, "inner");
    w.createObject("hook").addComponent<ShowsOnCreate>(shownByHook);
  });
  t.world.loadSceneNow(7);
  EXPECT_EQ(log.front(), "body.create");
  later->setActive(true);
  EXPECT_EQ(log.back(), "inner.create");
}

class InstantiatesOnCreate : public sb::Component {
 public:
  InstantiatesOnCreate(Log& log, sb::Template recipe) : log_(log), recipe_(std::move(recipe)) {}

 protected:
  void onCreate() override {
    world().instantiate(recipe_, {0, 0, 0}, sb::kIdentity);
    log_.push_back("hook.after");
  }

 private:
  Log& log_;
  sb::Template recipe_;
};

TEST(Lifecycle, AnInstantiateInsideACreationHookCreatesItsCopyAtOnce) {
  Log log;
  sbtest::TestWorld t;
  sb::Template recipe{"piece", [&](sb::World& w, sb::GameObject& root) {
                        w.createObject("inner", &root).addComponent<Recorder>(log, "inner");
                      }};
  t.world.registerScene(7, [&](sb::World& w) {
    w.createObject("hook").addComponent<InstantiatesOnCreate>(log, recipe);
  });
  t.world.loadSceneNow(7);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "inner.create");
  EXPECT_EQ(log[1], "hook.after");
}

// A copy's build that shows or adopts an older hidden object creates its components with the
// copy's own, though they waited in the list from before the copy was begun.
TEST(Lifecycle, AnInstantiateThatShowsOlderObjectsCreatesTheirComponents) {
  Log log;
  sbtest::TestWorld t;
  sb::GameObject& shelf = t.world.createObject("shelf");
  shelf.setActive(false);
  sb::GameObject& shown = t.world.createObject("shown", &shelf);
  shown.addComponent<Recorder>(log, "shown");
  sb::GameObject& adopted = t.world.createObject("adopted", &shelf);
  adopted.addComponent<Recorder>(log, "adopted");
  sb::GameObject& hiddenRoot = t.world.createObject("hiddenRoot");
  hiddenRoot.setActive(false);
  hiddenRoot.addComponent<Recorder>(log, "hiddenRoot");
  sb::Template recipe{"piece", [&](sb::World& w, sb::GameObject& root) {
                        w.createObject("inner", &root).addComponent<Recorder>(log, "inner");
                        hiddenRoot.setActive(true);
                        adopted.transform().setParent(&root.transform());
                      }};
  t.world.instantiate(recipe, {0, 0, 0}, sb::kIdentity);
  EXPECT_EQ(log, (Log{"adopted.create", "hiddenRoot.create", "inner.create"}));
}

TEST(Lifecycle, InstantiateCreatesAtOnceAndStartsBeforeTheFirstUpdate) {
  Log log;
  sbtest::TestWorld t;
  sb::Template recipe{"piece", [&](sb::World& w, sb::GameObject& root) {
                        w.createObject("inner", &root).addComponent<Recorder>(log, "inner");
                      }};
  sb::GameObject& copy = t.world.instantiate(recipe, {1, 2, 3}, sb::kIdentity);
  EXPECT_EQ(log, (Log{"inner.create"}));
  EXPECT_EQ(copy.child(0).transform().position(), sb::Vec3(1, 2, 3));
  t.stepFrames(1);
  EXPECT_EQ(log.at(1), "inner.start");
  EXPECT_EQ(log.at(2).rfind("inner.update", 0), 0u);
}

// Logs its updates and late updates only (no timers), and runs `during` once, on its first update.
class Mover : public sb::Component {
 public:
  Mover(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::function<void()> during;

 protected:
  void onUpdate() override {
    log_.push_back(name_ + ".update");
    if (auto run = std::move(during)) {
      during = nullptr;
      run();
    }
  }
  void onLateUpdate() override { log_.push_back(name_ + ".late"); }

 private:
  Log& log_;
  std::string name_;
};

// The hooks skip what is hidden without looking at it, yet an object shown or hidden by an
// earlier component's hook is run or skipped in its own place, in creation order, in that same
// walk, as a road piece laid by the spawner's update is.
TEST(Lifecycle, ObjectsShownOrHiddenDuringAHookRunOrSkipItInTheirPlace) {
  Log log;
  sbtest::TestWorld t;
  auto add = [&](const char* name) -> sb::GameObject& {
    sb::GameObject& o = t.world.createObject(name);
    o.addComponent<Mover>(log, name);
    return o;
  };
  sb::GameObject& before = add("before");  // shown behind the walk's place: late update only
  sb::GameObject& mover = add("mover");
  sb::GameObject& hidden = add("hidden");  // hidden ahead of the walk: skipped
  sb::GameObject& shown = add("shown");    // shown ahead of the walk: runs
  add("still");
  sb::GameObject& flicker = add("flicker");  // hidden and shown again ahead: runs
  sb::GameObject& parent = t.world.createObject("parent");
  sb::GameObject& child = add("child");  // shown with its parent
  child.transform().setParent(&parent.transform(), false);
  t.stepFrames(1);
  before.setActive(false);
  shown.setActive(false);
  parent.setActive(false);
  t.stepFrames(1);  // the hidden ones' places are given up at the end of a frame
  mover.getComponent<Mover>()->during = [&] {
    before.setActive(true);
    hidden.setActive(false);
    flicker.setActive(false);
    shown.setActive(true);
    flicker.setActive(true);
    parent.setActive(true);
    add("made");  // created during the walk: waits for its first run
  };
  log.clear();
  t.stepFrames(1);
  EXPECT_EQ(log, (Log{"mover.update", "shown.update", "still.update", "flicker.update",
                      "child.update", "before.late", "mover.late", "shown.late", "still.late",
                      "flicker.late", "child.late"}));
  log.clear();
  t.stepFrames(1);
  EXPECT_EQ(log, (Log{"before.update", "mover.update", "shown.update", "still.update",
                      "flicker.update", "child.update", "made.update", "before.late", "mover.late",
                      "shown.late", "still.late", "flicker.late", "child.late", "made.late"}));
}

}  // namespace
