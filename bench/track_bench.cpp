// The road's cost: one random step laying real pieces, and the scene's size after a long run.

#include <benchmark/benchmark.h>

#include <deque>
#include <set>

#include "economy/PersistentKeys.h"
#include "harness/TestWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/ScoreManager.h"
#include "run/TriggerChecker.h"
#include "track/Spawner.h"

namespace {

struct Road {
  Road() {
    t.store().setInt(keys::Tutorial, keys::kTutorialFinished);
    t.loadScene(content::kRunScene);
    collect();
  }

  // Picks up pieces laid since the last call, in the order they were laid.
  void collect() {
    t.world.forEachComponent([&](sb::Component& c) {
      auto* piece = dynamic_cast<TriggerChecker*>(&c);
      if (!piece ||
          !seen.insert(piece->handle().index * 1000003ull + piece->handle().generation).second)
        return;
      ahead.push_back(piece);
    });
  }

  // The car leaves the next piece: one point, one step of road, the piece goes 5 s later. On a
  // fork it first drives into the left branch, which carries the road on; until then the road
  // ends at the fork, which is what keeps its length bounded.
  void passOne() {
    while (!ahead.empty() && !ahead.front()) ahead.pop_front();
    if (ahead.empty()) return;
    TriggerChecker& next = *ahead.front();
    ahead.pop_front();
    if (next.gameObject().name() == "Kilit") {
      Spawner::instance->SpawnLeft();
      collect();
    }
    next.FallDown();
    collect();
  }

  std::size_t piecesAhead() const {
    std::size_t n = 0;
    for (const auto& p : ahead) n += p ? 1 : 0;
    return n;
  }

  sbtest::TestWorld t{7, 0.1f};
  std::deque<sb::Ref<TriggerChecker>> ahead;
  std::set<std::uint64_t> seen;
};

void BM_RandomStep(benchmark::State& state) {
  Road road;
  Spawner& spawner = *Spawner::instance;
  std::int64_t steps = 0;
  for (auto _ : state) {
    spawner.Randomize();
    // A fork carries on as from its branch without the branch's seven pieces, so that every
    // iteration is one step.
    if (spawner.previousPlatform == Spawner::kFork) {
      spawner.previousPlatform = Spawner::kHorizontal;
      spawner.kilit = true;
    }
    if (++steps % 200 == 0) {
      state.PauseTiming();
      // Clear what was laid so the scene stays the size of a real run's.
      road.t.world.forEachComponent([&](sb::Component& c) {
        if (dynamic_cast<TriggerChecker*>(&c)) road.t.world.destroy(c.gameObject());
      });
      road.t.stepFrames(1);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_RandomStep);

void BM_TenThousandPlatformsPassed(benchmark::State& state) {
  for (auto _ : state) {
    Road road;
    const std::size_t atStart = road.t.world.liveObjectCount();
    std::size_t most = 0, mostAhead = 0;
    for (int i = 0; i < 10000; ++i) {
      road.passOne();
      road.t.stepFrames(8);  // 0.8 s of driving per platform
      most = std::max(most, road.t.world.liveObjectCount());
      mostAhead = std::max(mostAhead, road.piecesAhead());
    }
    state.counters["live_objects_start"] = static_cast<double>(atStart);
    state.counters["live_objects_end"] = static_cast<double>(road.t.world.liveObjectCount());
    state.counters["live_objects_most"] = static_cast<double>(most);
    state.counters["pieces_ahead_most"] = static_cast<double>(mostAhead);
    state.counters["static_colliders_end"] =
        static_cast<double>(road.t.world.system<sb::PhysicsWorld>()->colliderCount());
    state.counters["score"] = ScoreManager::instance ? ScoreManager::instance->score : 0;
  }
}
BENCHMARK(BM_TenThousandPlatformsPassed)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
