// A whole frame of scene 0 in the middle of a run, with the driver bot holding the gas and
// steering: the simulation alone (null renderer, as the tests run it) and with drawing on the GLES
// renderer (SDL's offscreen driver when there is no display), counting heap allocations per frame
// after warm-up. A phone drops frames when the allocator takes a lock at the wrong moment, so the
// goal for a running frame is no allocation at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "BotRun.h"
#include "CountAllocations.h"

namespace {

using botrun::kFrame;
using botrun::midRun;
using botrun::startRun;

void runFrames(benchmark::State& state, bool headless) {
  std::unique_ptr<sb::World> world;
  try {
    world = startRun(headless);
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }

  long long frames = 0;
  long long allocated = 0;
  long long restarts = 0;
  for (auto _ : state) {
    if (!midRun()) {
      // The car fell: a fresh run, built and warmed up off the clock and off the count.
      state.PauseTiming();
      world.reset();
      world = startRun(headless);
      ++restarts;
      state.ResumeTiming();
    }
    const long long before = benchalloc::count();
    world->frame(kFrame);
    allocated += benchalloc::count() - before;
    ++frames;
  }
  state.counters["heap_allocs_per_frame"] = static_cast<double>(allocated) / frames;
  state.counters["restarts"] = static_cast<double>(restarts);
  state.counters["live_objects"] = static_cast<double>(world->liveObjectCount());
}

void BM_RunFrameSimulation(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_RunFrameSimulation)->Unit(benchmark::kMillisecond);

void BM_RunFrameWithDrawing(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_RunFrameWithDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
