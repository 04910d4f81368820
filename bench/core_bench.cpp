// The cost of the engine's frame with nothing to draw, and of one store commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace {

// Two benchmarks: one times a World frame over many objects whose update is a single addition, so
// the engine's own overhead dominates, and the other times a setInt followed by a commit to an
// SQLite file.
class Ticker : public sb::Component {
 public:
  float total = 0;

 protected:
  void onUpdate() override { total += time().deltaTime; }
};

void FrameWithLiveComponents(benchmark::State& state) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  for (int i = 0; i < state.range(0); ++i) world.createObject("o").addComponent<Ticker>();
  // Run once untimed, so that first-frame work stays out of the figure.
  world.frame(1.0f / 60.0f);
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.counters["components"] = static_cast<double>(world.liveComponentCount());
}
BENCHMARK(FrameWithLiveComponents)->Arg(1000);

void StoreCommit(benchmark::State& state) {
  const std::string path = "/tmp/sb-bench-" + std::to_string(getpid()) + ".sqlite";
  {
    sb::SqliteStore store(path);
    int value = 0;
    for (auto _ : state) {
      store.setInt("Paracik", ++value);
      store.commit();
    }
  }
  // The inner scope has already destroyed the store, so its files are deleted only after it is
  // gone.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}
BENCHMARK(StoreCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
