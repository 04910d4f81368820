// What a first launch pays for the music: synthesizing each track from its arrangement (the
// launch makes the four side by side, so it waits about as long as the slowest one).
#include <benchmark/benchmark.h>

#include "content/music/Arrangement.h"

namespace {

void BM_RenderTrack(benchmark::State& state) {
  const content::music::Arrangement arrangement =
      content::music::arrangement(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(content::music::render(arrangement));
  state.counters["track_s"] = arrangement.score.seconds();
}
BENCHMARK(BM_RenderTrack)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ArrangeTrack(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(content::music::arrangement(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ArrangeTrack)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
