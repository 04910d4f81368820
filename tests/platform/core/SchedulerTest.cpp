/*
 * Drives delayed calls, repeating calls and coroutines through a test world with a fixed frame
 * length, and checks what ran and on which frame. The components append a name and the current
 * frame number to a log owned by the test, so one comparison covers order, timing and missing or
 * extra calls. Due times are in scaled seconds, and a call runs on the first frame whose time
 * reaches them. With frames of 0.1 s, a delay of 0.25 s runs on frame 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TestWorld.h"

namespace {

using Log = std::vector<std::string>;

// Records its own calls. The log is held by reference and must outlive the component.
class Timed : public sb::Component {
 public:
  explicit Timed(Log& log) : log_(log) {}
  const sb::Operations& operations() const override {
    // The strings given to invoke, cancelInvoke and isInvoking are names from this table, so a
    // method has to be listed here before it can be scheduled.
    static const sb::Operations ops =
        sb::Operations::of<Timed>({{"A", &Timed::A}, {"B", &Timed::B}, {"Chain", &Timed::Chain}});
    return ops;
  }
  void A() { log_.push_back("A@" + stamp()); }
  void B() { log_.push_back("B@" + stamp()); }
  // Schedules during a pass: must wait for the next one even with no delay.
  void Chain() {
    log_.push_back("Chain@" + stamp());
    invoke("A", 0.0f);
  }

 private:
  std::string stamp() { return std::to_string(time().frameCount); }
  Log& log_;
};

struct SchedulerTest : ::testing::Test {
  // Declared before the world so that it is built first and destroyed last, while the component
  // still refers to it.
  Log log;
  sbtest::TestWorld t{1, 0.1f};  // ten frames a second keeps frame numbers readable
  Timed& timed = t.world.createObject("timed").addComponent<Timed>(log);
};

TEST_F(SchedulerTest, DueCallsRunInDueOrderWithTiesInSchedulingOrder) {
  // B is scheduled before A for the same moment and so runs first on frame 3, although another A
  // has already run on frame 1.
  timed.invoke("B", 0.25f);
  timed.invoke("A", 0.25f);
  timed.invoke("A", 0.1f);
  t.stepFrames(4);
  EXPECT_EQ(log, (Log{"A@1", "B@3", "A@3"}));
}

TEST_F(SchedulerTest, RepeatingCallsUseTheFirstDelayThenTheInterval) {
  // Due at 0.15, 0.45 and 0.75 s, which frames 2, 5 and 8 are the first to reach.
  timed.invokeRepeating("A", 0.15f, 0.3f);
  t.stepFrames(8);
  EXPECT_EQ(log, (Log{"A@2", "A@5", "A@8"}));
  EXPECT_TRUE(timed.isInvoking("A"));
}

// A frame of 0.1 s holds three or four ticks of 0.03 s; the one-off at 0.05 s runs between them.
TEST_F(SchedulerTest, ARepeatShorterThanTheFrameRunsEveryTimeItFellDueInDueOrder) {
  // The first frame covers ticks due at 0, 0.03, 0.06 and 0.09 s, and B at 0.05 s falls between
  // the second and third.
  timed.invokeRepeating("A", 0.0f, 0.03f);
  timed.invoke("B", 0.05f);
  t.stepFrames(1);
  EXPECT_EQ(log, (Log{"A@1", "A@1", "B@1", "A@1", "A@1"}));
  log.clear();
  // These frames take the clock from 0.1 to 1.0 s, covering the ticks from 0.12 to 0.99 s, which
  // makes 30.
  t.stepFrames(9);
  EXPECT_EQ(log.size(), 30u) << "one tick in every 0.03 s of the second up to the next";
  EXPECT_TRUE(timed.isInvoking("A"));
}

// A repeat that cancels itself stops at once, not after the ticks still due in that frame.
TEST_F(SchedulerTest, ARepeatThatCancelsItselfStopsWithinTheFrame) {
  struct Counter : sb::Component {
    const sb::Operations& operations() const override {
      static const sb::Operations ops = sb::Operations::of<Counter>({{"Tick", &Counter::Tick}});
      return ops;
    }
    void Tick() {
      // Cancels from inside the call being run. About ten ticks fall due in the first frame, so
      // the count stays at 2 only if the rest are dropped at once.
      if (++ticks == 2) cancelInvoke("Tick");
    }
    int ticks = 0;
  };
  auto& counter = t.world.createObject("counter").addComponent<Counter>();
  counter.invokeRepeating("Tick", 0.0f, 0.01f);
  t.stepFrames(3);
  EXPECT_EQ(counter.ticks, 2);
  EXPECT_FALSE(counter.isInvoking("Tick"));
}

TEST_F(SchedulerTest, CancelByNameOrAll) {
  timed.invoke("A", 0.1f);
  timed.invoke("A", 0.2f);
  timed.invoke("B", 0.2f);
  // One cancel by name removes both pending calls to A and leaves B alone.
  timed.cancelInvoke("A");
  EXPECT_FALSE(timed.isInvoking("A"));
  EXPECT_TRUE(timed.isInvoking("B"));
  t.stepFrames(3);
  EXPECT_EQ(log, (Log{"B@2"}));

  timed.invokeRepeating("A", 0.0f, 0.1f);
  timed.invoke("B", 0.1f);
  // Without a name, the cancel takes the repeat and the one-off together. The log was not cleared,
  // so the single entry below is still the one from frame 2.
  timed.cancelInvoke();
  t.stepFrames(3);
  EXPECT_EQ(log, (Log{"B@2"}));
}

TEST_F(SchedulerTest, ScheduledDuringAPassWaitsForTheNextPass) {
  timed.invoke("Chain", 0.1f);
  t.stepFrames(3);
  EXPECT_EQ(log, (Log{"Chain@1", "A@2"}));
}

TEST_F(SchedulerTest, CallsCountScaledTime) {
  timed.invoke("A", 0.2f);
  t.world.setTimeScale(0.0f);
  // Frame numbers go on rising while scaled time stands still, so the delay has not begun to run
  // down after ten frames.
  t.stepFrames(10);
  EXPECT_TRUE(log.empty());
  t.world.setTimeScale(0.5f);
  // At half speed a frame adds 0.05 s, so 0.2 s takes four frames after the ten frozen ones,
  // giving frame 14.
  t.stepFrames(4);
  EXPECT_EQ(log, (Log{"A@14"}));
}

TEST_F(SchedulerTest, CallsDieWithTheirOwner) {
  // Destroy takes effect at the end of frame 1, before these come due.
  timed.invoke("A", 0.2f);
  timed.invokeRepeating("B", 0.2f, 0.1f);
  t.world.destroy(timed.gameObject());
  t.stepFrames(5);
  EXPECT_TRUE(log.empty());
  // An empty log alone could mean the calls were merely skipped; the size shows that their entries
  // are gone too.
  EXPECT_EQ(t.world.scheduler().size(), 0u);
}

TEST_F(SchedulerTest, DelayedDestroyUsesScaledTime) {
  // A Ref tests false once its object is destroyed, so it can still be asked afterwards, unlike a
  // plain reference.
  sb::Ref<sb::GameObject> doomed = t.world.createObject("doomed");
  t.world.destroy(*doomed, 0.3f);
  t.stepFrames(2);
  EXPECT_TRUE(doomed);
  t.stepFrames(1);
  EXPECT_FALSE(doomed);
}

class Walker : public sb::Component {
 public:
  explicit Walker(Log& log) : log_(log) {}
  // Each co_await suspends the routine, and the line logged after it shows the frame on which it
  // resumed.
  sb::Routine walk() {
    log_.push_back("begin@" + std::to_string(time().frameCount));
    co_await sb::nextFrame();
    log_.push_back("frame@" + std::to_string(time().frameCount));
    co_await sb::waitSeconds(0.001f);  // shorter than a frame: the next frame
    log_.push_back("short@" + std::to_string(time().frameCount));
    co_await sb::waitSeconds(0.25f);
    log_.push_back("end@" + std::to_string(time().frameCount));
  }

 private:
  Log& log_;
};

TEST(Routines, StepAcrossFramesOnScaledWaits) {
  Log log;
  sbtest::TestWorld t{1, 0.1f};
  auto& walker = t.world.createObject("w").addComponent<Walker>(log);
  walker.startRoutine(walker.walk());
  // The routine has already run up to its first wait, before any frame is stepped.
  EXPECT_EQ(log, (Log{"begin@0"}));
  // Frozen: the frame wait still resumes, the timed wait does not.
  t.world.setTimeScale(0.0f);
  t.stepFrames(6);
  EXPECT_EQ(log, (Log{"begin@0", "frame@1"}));
  t.world.setTimeScale(1.0f);
  // The short wait ends on frame 7, the first with moving time. The 0.25 s wait counts from there
  // and needs three frames, ending on frame 10.
  t.stepFrames(4);
  EXPECT_EQ(log, (Log{"begin@0", "frame@1", "short@7", "end@10"}));
}

TEST(Routines, EndWithTheirComponent) {
  Log log;
  sbtest::TestWorld t{1, 0.1f};
  auto& walker = t.world.createObject("w").addComponent<Walker>(log);
  walker.startRoutine(walker.walk());
  // Only the component is destroyed, while its routine is suspended in the frame wait; that wait
  // must never resume.
  t.world.destroy(walker);
  t.stepFrames(10);
  EXPECT_EQ(log, (Log{"begin@0"}));
  EXPECT_EQ(t.world.scheduler().size(), 0u);
}

}  // namespace
