// A whole frame of scene 0 in the middle of a run, with the driver bot holding the gas and
// steering: the simulation alone (null renderer, as the tests run it) and with drawing on the GLES
// renderer (SDL's offscreen driver when there is no display), counting heap allocations per frame
// after warm-up. A phone drops frames when the allocator takes a lock at the wrong moment, so the
// goal for a running frame is no allocation at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "autopilot/DriverBot.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/app/EngineSystems.h"
#include "audio/BackGroundSound.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "run/GameScript.h"

#include "CountAllocations.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Past the bot's tap, the run's start-up (the other panel hides 2 s in) and the first road
// pieces spawned ahead, so what is measured is the steady state of a run.
constexpr int kWarmUpFrames = 4 * 60;

bool midRun() {
  return GameScript::instance && GameScript::instance->gameStart && !GameScript::instance->gameOver;
}

// A world as the program builds it, on the in-memory store with the tutorial finished, driven by
// the bot until the run is well under way.
std::unique_ptr<sb::World> startRun(bool headless) {
  auto world = std::make_unique<sb::World>(std::make_unique<sb::MemoryStore>(), 1);
  sb::installEngineSystems(*world, sb::EngineConfig{headless, 1280, 720, true});
  world->addSystem<DriverBot>();
  content::registerScenes(*world);
  world->store().setInt(keys::Tutorial, keys::kTutorialFinished);
  // The launch's first frame reloads scene 0 once; start from the scene that reload builds.
  world->loadSceneNow(content::kRunScene);
  if (BackGroundSound::instance && !BackGroundSound::instance->first_time) world->frame(0.0f);
  for (int i = 0; i < kWarmUpFrames; ++i) world->frame(kFrame);
  if (!midRun()) throw std::runtime_error("the bot's run is not under way after warm-up");
  return world;
}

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
