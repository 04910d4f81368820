// The run's speed goals, on scene 0 with the driver bot at the wheel (headless, as the tests and
// scripted runs play it):
//  - game seconds simulated per wall second while the car drives (a run that has ended, or
//    whose car has passed no piece for botrun::kStuckSeconds, is restarted off the clock);
//  - the whole fixed step (step hooks, sync, wheels, Bullet, trigger events) against Bullet's
//    own stepSimulation inside it, less our wheels, which run in its pre-tick;
//  - heap allocations per frame over a stretch that lays at least 50 road pieces.
#include <LinearMath/btQuickprof.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "BotRun.h"
#include "CountAllocations.h"
#include "platform/physics/BulletMemory.h"
#include "run/RunSummary.h"

namespace {

using Clock = std::chrono::steady_clock;
using botrun::kFrame;
using botrun::midRun;
using botrun::startRun;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_HeadlessDriving(benchmark::State& state) {
  std::unique_ptr<sb::World> world;
  double wall = 0.0;
  long long frames = 0, restarts = 0, stuck = 0;
  botrun::StuckWatch watch;
  try {
    world = startRun(true);
    for (auto _ : state) {
      const bool held = watch.stuck(*world);
      if (!midRun() || held) {
        state.PauseTiming();
        world.reset();
        world = startRun(true);
        ++(held ? stuck : restarts);
        state.ResumeTiming();
      }
      const Clock::time_point start = Clock::now();
      world->frame(kFrame);
      wall += seconds(Clock::now() - start);
      ++frames;
    }
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.counters["game_seconds_per_second"] = frames * static_cast<double>(kFrame) / wall;
  state.counters["restarts"] = static_cast<double>(restarts);
  state.counters["stuck"] = static_cast<double>(stuck);
}
BENCHMARK(BM_HeadlessDriving)->MinTime(5.0)->Unit(benchmark::kMicrosecond);

// Bullet's profile zones, as its own BT_PROFILE marks them: the time inside stepSimulation and
// inside our wheels' zone within it.
struct BulletClock {
  static constexpr int kDepth = 64;
  const char* open[kDepth] = {};
  Clock::time_point since[kDepth];
  int depth = 0;
  double step = 0.0, wheels = 0.0;
};
BulletClock bullet;

void enterZone(const char* name) {
  if (bullet.depth < BulletClock::kDepth) {
    const bool timed = !std::strcmp(name, "stepSimulation") || !std::strcmp(name, "wheels");
    bullet.open[bullet.depth] = timed ? name : nullptr;
    if (timed) bullet.since[bullet.depth] = Clock::now();
  }
  ++bullet.depth;
}
void leaveZone() {
  if (--bullet.depth >= BulletClock::kDepth || !bullet.open[bullet.depth]) return;
  const double spent = seconds(Clock::now() - bullet.since[bullet.depth]);
  (!std::strcmp(bullet.open[bullet.depth], "wheels") ? bullet.wheels : bullet.step) += spent;
}

// Frames of exactly one fixed step: its start is this system's frame start (after input and
// the bot, before the first runs and the step hooks), its end this system's physics stage,
// which comes after the physics world's.
class StepClock : public sb::WorldSystem {
 public:
  void beginFrame(sb::World&) override { start_ = Clock::now(); }
  void physicsStep(sb::World&, float) override { total += seconds(Clock::now() - start_); }
  double total = 0.0;

 private:
  Clock::time_point start_;
};

void BM_FixedStepAgainstBullet(benchmark::State& state) {
  StepClock* clock = nullptr;
  auto addClock = [&clock](sb::World& w) { clock = &w.addSystem<StepClock>(); };
  constexpr float kStepFrame = 0.02f;
  std::unique_ptr<sb::World> world;
  double total = 0.0, step = 0.0, wheels = 0.0;
  botrun::StuckWatch watch;
  btEnterProfileZoneFunc* enterBefore = btGetCurrentEnterProfileZoneFunc();
  btLeaveProfileZoneFunc* leaveBefore = btGetCurrentLeaveProfileZoneFunc();
  btSetCustomEnterProfileZoneFunc(enterZone);
  btSetCustomLeaveProfileZoneFunc(leaveZone);
  try {
    world = startRun(true, addClock, kStepFrame);
    for (auto _ : state) {
      if (!midRun() || watch.stuck(*world)) {
        state.PauseTiming();
        world.reset();
        world = startRun(true, addClock, kStepFrame);
        state.ResumeTiming();
      }
      clock->total = bullet.step = bullet.wheels = 0.0;
      world->frame(kStepFrame);
      total += clock->total;
      step += bullet.step;
      wheels += bullet.wheels;
    }
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
  }
  btSetCustomEnterProfileZoneFunc(enterBefore);
  btSetCustomLeaveProfileZoneFunc(leaveBefore);
  const double frames = static_cast<double>(state.iterations());
  state.counters["step_us"] = total / frames * 1e6;
  state.counters["bullet_us"] = (step - wheels) / frames * 1e6;
  state.counters["wheels_us"] = wheels / frames * 1e6;
  state.counters["step_over_bullet"] = total / (step - wheels);
}
BENCHMARK(BM_FixedStepAgainstBullet)->MinTime(5.0)->Unit(benchmark::kMicrosecond);

void BM_AllocationsOverFiftyPieces(benchmark::State& state) {
  constexpr int kPieces = 50;
  long long frames = 0, allocated = 0, framesUnlaid = 0, allocatedUnlaid = 0, bulletBlocks = 0;
  int laid = 0;
  try {
    for (auto _ : state) {
      laid = 0;
      auto world = startRun(true);
      int passed = collectRunSummary(*world).platformsPassed;
      while (laid < kPieces) {
        if (!midRun()) {
          // A run that ended is left; the next one is warmed up off the count.
          world.reset();
          world = startRun(true);
          passed = collectRunSummary(*world).platformsPassed;
        }
        const long long before = benchalloc::count();
        const long long blocksBefore = sb::physics::bulletMemoryCounts().requests;
        world->frame(kFrame);
        const long long made = benchalloc::count() - before;
        bulletBlocks += sb::physics::bulletMemoryCounts().requests - blocksBefore;
        allocated += made;
        ++frames;
        const int now = collectRunSummary(*world).platformsPassed;
        if (now > passed) {
          laid += now - passed;
        } else {
          allocatedUnlaid += made;
          ++framesUnlaid;
        }
        passed = now;
      }
    }
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / frames;
  state.counters["pieces_laid"] = laid;
  // The frames that laid no piece: what a frame costs when no copy of a template is built.
  state.counters["allocs_per_frame_laying_none"] =
      static_cast<double>(allocatedUnlaid) / std::max(framesUnlaid, 1LL);
  state.counters["frames"] = static_cast<double>(frames);
  // Blocks Bullet asked its allocator for, fresh or handed on from its free lists (a fresh one
  // is an operator new, in the counts above).
  state.counters["bullet_blocks_per_frame"] = static_cast<double>(bulletBlocks) / frames;
}
BENCHMARK(BM_AllocationsOverFiftyPieces)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
