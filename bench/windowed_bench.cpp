// Sixty seconds of the program's own windowed loop with the driver bot at the wheel, on the
// display or on SDL's offscreen driver: the longest frame, and the process's memory at its peak
// and how much it still grows over the second half. A windowed run must neither stall nor pile
// up frames the driver has not finished. And a shorter run into the night: nightfall changes the
// light, the sky, the HUD's colours and turns the headlights on, and none of its frames may stall.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ProcessorTime.h"
#include "autopilot/DriverBot.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "lighting/LightSettings.h"
#include "platform/app/Application.h"
#include "platform/render/Renderer.h"

namespace {

constexpr double kRunSeconds = 60.0;
// Platforms passed before the night run starts: night falls a few platforms in, its fade and
// the headlights coming on after it all inside the run.
constexpr int kPlatformsBeforeNight = 45;
constexpr double kNightRunSeconds = 30.0;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Wall-clock time between the starts of frames, and memory once a second. A frame over 50 ms is
// written to standard error with where its time went and what it did: the stages as this system
// sees them (it runs after the engine's own systems in each stage), the physics steps, a scene
// load, and the renderer's uploads and shader programs.
class FrameClock : public sb::WorldSystem {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FrameClock(double runSeconds) : runSeconds_(runSeconds) {}
  void beginFrame(sb::World& world) override {
    const Clock::time_point now = Clock::now();
    const double frame = seconds(now - last_);
    if (frames_ > 0) {
      const double split[4] = {ms(updated_ - last_), ms(rendered_ - updated_),
                               ms(presented_ - rendered_), ms(now - presented_)};
      for (int i = 0; i < 4; ++i) {
        splitSum_[i] += split[i];
        splitMax_[i] = std::max(splitMax_[i], split[i]);
      }
    }
    if (frames_ > 0 && frame > 0.05) {
      ++over50ms;
      report(world, frame, now);
    }
    // Night falls in a frame's update; that frame is the first of the ten seconds.
    if (!nightFellAt_ && LightSettings::instance && LightSettings::instance->night_mode) {
      nightFellAt_ = now;
      nightFellAtFrame = frames_;
    }
    if (frames_ > 0 && nightFellAt_ && now - *nightFellAt_ < std::chrono::seconds(10))
      nightLongest = std::max(nightLongest, frame);
    if (frames_ > 0 && frame > longest) {
      longest = frame;
      longestAt = frames_;
    }
    if (frames_ == 0) firstBegan_ = now;
    if (frames_ > 0 && last_ - firstBegan_ < std::chrono::seconds(1))
      launchLongest = std::max(launchLongest, frame);
    last_ = now;
    ++frames_;
    steps_ = 0;
    loaded_ = false;
    const double since = seconds(now - start_);
    if (since >= nextSample_) {
      const double rss = residentMegabytes();
      peak = std::max(peak, rss);
      if (since >= runSeconds_ / 2 && atHalf < 0) atHalf = rss;
      atEnd = rss;
      nextSample_ += 1.0;
    }
  }
  void physicsStep(sb::World&, float) override { ++steps_; }
  void afterUpdate(sb::World&) override { updated_ = Clock::now(); }
  void sceneBuilding(sb::World&) override { loaded_ = true; }
  void render(sb::World&) override { rendered_ = Clock::now(); }
  void present(sb::World& world) override {
    presented_ = Clock::now();
    if (const auto* renderer = world.system<sb::Renderer>()) stats_ = renderer->stats();
    if (worldShownAfter < 0.0 && stats_.meshesDrawn > 0)
      worldShownAfter = seconds(presented_ - firstBegan_);
  }

  // The mean and the longest of each stage over the run.
  void summary() const {
    const char* names[4] = {"update", "load+commit+world", "canvas+swap", "until the next frame"};
    for (int i = 0; i < 4; ++i)
      std::fprintf(stderr, "%-22s mean %5.1f ms, longest %5.1f ms\n", names[i],
                   splitSum_[i] / static_cast<double>(std::max(frames_ - 1, 1L)), splitMax_[i]);
  }

  long longestAt = 0, over50ms = 0;
  double longest = 0.0, peak = 0.0, atHalf = -1.0, atEnd = 0.0;
  // The launch: the longest of the frames begun in its first second, and when the first frame
  // with the world in it (the scene's veil lifting) was presented, both from the first frame.
  double launchLongest = 0.0, worldShownAfter = -1.0;
  // The longest frame of the ten seconds from nightfall, and the frame night fell in (0: never).
  double nightLongest = 0.0;
  long nightFellAtFrame = 0;
  long frames() const { return frames_; }

 private:
  static double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
  static double ms(Clock::duration d) { return seconds(d) * 1000.0; }

  // The frame that began at last_ and ended with this one's start.
  void report(sb::World&, double frame, Clock::time_point now) const {
    std::fprintf(stderr,
                 "frame %ld at %.1f s: %.1f ms = update %.1f, load+commit+world %.1f, canvas+swap "
                 "%.1f, until the next frame %.1f; %d physics steps%s; %d draw calls, %d uploads, "
                 "%d programs\n",
                 frames_, seconds(last_ - start_), frame * 1000.0, ms(updated_ - last_),
                 ms(rendered_ - updated_), ms(presented_ - rendered_), ms(now - presented_), steps_,
                 loaded_ ? ", a scene load" : "", stats_.drawCalls, stats_.uploads,
                 stats_.programs);
  }

  double runSeconds_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_, updated_, rendered_, presented_, firstBegan_;
  std::optional<Clock::time_point> nightFellAt_;
  long frames_ = 0;
  int steps_ = 0;
  bool loaded_ = false;
  sb::FrameStats stats_;
  double splitSum_[4] = {}, splitMax_[4] = {};
  double nextSample_ = 0.0;
};

// The bot drives the run scene for `seconds` in the program's windowed loop, the store made
// ready by `ready`; the frame clock's findings are handed to `report`.
void runWindowed(benchmark::State& state, double seconds,
                 const std::function<void(sb::Store&)>& ready,
                 const std::function<void(const FrameClock&)>& report) {
  const std::string store = (std::filesystem::temp_directory_path() /
                             ("switchback-windowed-" + std::to_string(getpid()) + ".sqlite"))
                                .string();
  for (auto _ : state) {
    sb::AppOptions options;
    options.seconds = seconds;
    options.storePath = store;
    try {
      sb::Application app(options);
      app.world().addSystem<DriverBot>();
      auto& clock = app.world().addSystem<FrameClock>(seconds);
      content::registerScenes(app.world());
      app.world().store().setInt(keys::Tutorial, keys::kTutorialFinished);
      ready(app.world().store());
      app.world().loadSceneNow(content::kRunScene);
      const double processorAtStart = benchtime::processorSeconds();
      app.run();
      state.counters["processor_ms_per_frame"] =
          (benchtime::processorSeconds() - processorAtStart) * 1000.0 /
          static_cast<double>(std::max(clock.frames(), 1L));
      clock.summary();
      state.counters["longest_frame_ms"] = clock.longest * 1000.0;
      state.counters["longest_frame_at"] = static_cast<double>(clock.longestAt);
      state.counters["frames_over_50ms"] = static_cast<double>(clock.over50ms);
      state.counters["frames"] = static_cast<double>(clock.frames());
      report(clock);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
    }
  }
  std::filesystem::remove(store);
  std::filesystem::remove(store + "-wal");
  std::filesystem::remove(store + "-shm");
}

void BM_WindowedMinute(benchmark::State& state) {
  runWindowed(
      state, kRunSeconds, [](sb::Store&) {},
      [&state](const FrameClock& clock) {
        state.counters["launch_longest_frame_ms"] = clock.launchLongest * 1000.0;
        state.counters["world_shown_after_ms"] = clock.worldShownAfter * 1000.0;
        state.counters["peak_rss_mb"] = std::max(clock.peak, residentMegabytes());
        state.counters["second_half_growth_mb"] = clock.atEnd - clock.atHalf;
      });
}
BENCHMARK(BM_WindowedMinute)->Iterations(1)->Unit(benchmark::kSecond);

void BM_WindowedNightfall(benchmark::State& state) {
  runWindowed(
      state, kNightRunSeconds,
      [](sb::Store& store) {
        store.setInt(keys::isNight, 0);
        store.setInt(keys::total, kPlatformsBeforeNight);
      },
      [&state](const FrameClock& clock) {
        if (!clock.nightFellAtFrame) state.SkipWithError("night never fell");
        state.counters["night_fell_at_frame"] = static_cast<double>(clock.nightFellAtFrame);
        state.counters["nightfall_longest_frame_ms"] = clock.nightLongest * 1000.0;
      });
}
BENCHMARK(BM_WindowedNightfall)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
