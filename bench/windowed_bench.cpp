// Sixty seconds of the program's own windowed loop with the driver bot at the wheel, on the
// display or on SDL's offscreen driver: the longest frame, and the process's memory at its peak
// and how much it still grows over the second half. A windowed run must neither stall nor pile
// up frames the driver has not finished.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "autopilot/DriverBot.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/app/Application.h"

namespace {

constexpr double kRunSeconds = 60.0;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Wall-clock time between the starts of frames, and memory once a second.
class FrameClock : public sb::WorldSystem {
 public:
  using Clock = std::chrono::steady_clock;
  void beginFrame(sb::World&) override {
    const Clock::time_point now = Clock::now();
    const double frame = std::chrono::duration<double>(now - last_).count();
    if (frames_ > 0 && frame > 0.05) ++over50ms;
    if (frames_ > 0 && frame > longest) {
      longest = frame;
      longestAt = frames_;
    }
    last_ = now;
    ++frames_;
    const double since = std::chrono::duration<double>(now - start_).count();
    if (since >= nextSample_) {
      const double rss = residentMegabytes();
      peak = std::max(peak, rss);
      if (since >= kRunSeconds / 2 && atHalf < 0) atHalf = rss;
      atEnd = rss;
      nextSample_ += 1.0;
    }
  }
  long longestAt = 0, over50ms = 0;
  double longest = 0.0, peak = 0.0, atHalf = -1.0, atEnd = 0.0;
  long frames() const { return frames_; }

 private:
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_;
  long frames_ = 0;
  double nextSample_ = 0.0;
};

void BM_WindowedMinute(benchmark::State& state) {
  const std::string store = (std::filesystem::temp_directory_path() /
                             ("switchback-windowed-" + std::to_string(getpid()) + ".sqlite"))
                                .string();
  for (auto _ : state) {
    sb::AppOptions options;
    options.seconds = kRunSeconds;
    options.storePath = store;
    try {
      sb::Application app(options);
      app.world().addSystem<DriverBot>();
      auto& clock = app.world().addSystem<FrameClock>();
      content::registerScenes(app.world());
      app.world().store().setInt(keys::Tutorial, keys::kTutorialFinished);
      app.world().loadSceneNow(content::kRunScene);
      app.run();
      state.counters["longest_frame_ms"] = clock.longest * 1000.0;
      state.counters["longest_frame_at"] = static_cast<double>(clock.longestAt);
      state.counters["frames_over_50ms"] = static_cast<double>(clock.over50ms);
      state.counters["peak_rss_mb"] = std::max(clock.peak, residentMegabytes());
      state.counters["second_half_growth_mb"] = clock.atEnd - clock.atHalf;
      state.counters["frames"] = static_cast<double>(clock.frames());
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
  }
  std::filesystem::remove(store);
  std::filesystem::remove(store + "-wal");
  std::filesystem::remove(store + "-shm");
}
BENCHMARK(BM_WindowedMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
