// Cold start: the whole `switchback` process, from launch to its first presented frame and
// exit (`--frames 1`, in a window), against the bare SDL2 + GLES program doing the same, run as
// whole processes in alternation so that both see the same machine. Each pair runs the two in
// the other order from the pair before, so that neither always follows the other's exit; both
// find their caches in a cache home of the bench's own, filled by a first launch of each, so
// that no other program's launches change what they find.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Wall seconds of one run of the program, or a negative number when it failed.
double timeProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1.0;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1.0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The value a `fraction` of the way up the sorted values, between neighbours.
double quantile(std::vector<double> v, double fraction) {
  std::sort(v.begin(), v.end());
  const double at = fraction * static_cast<double>(v.size() - 1);
  const auto below = static_cast<std::size_t>(at);
  const std::size_t above = std::min(below + 1, v.size() - 1);
  return v[below] + (v[above] - v[below]) * (at - static_cast<double>(below));
}

double median(const std::vector<double>& v) { return quantile(v, 0.5); }

void BM_ColdStart(benchmark::State& state) {
  constexpr int kPairs = 25;
  const std::filesystem::path folder = programFolder();
  const std::filesystem::path own =
      std::filesystem::temp_directory_path() / ("switchback-start-" + std::to_string(getpid()));
  std::filesystem::create_directories(own);
  const std::string store = (own / "save.sqlite").string();
  const std::string cacheHome = (own / "cache").string();
  const char* cacheBefore = std::getenv("XDG_CACHE_HOME");
  const std::string savedCache = cacheBefore ? cacheBefore : "";
  setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
  const std::vector<std::string> game = {
      (folder / "switchback").string(), "--frames", "1", "--window", "1280x720", "--store", store};
  const std::vector<std::string> bare = {(folder / "bare_window").string()};
  std::vector<double> games, bares, ratios;
  for (auto _ : state) {
    // The first launch of each makes the caches and the save file that later ones find.
    if (timeProcess(game) < 0 || timeProcess(bare) < 0) {
      state.SkipWithError("a program failed to start (is there a display or SDL_VIDEODRIVER?)");
      break;
    }
    for (int i = 0; i < kPairs; ++i) {
      const bool gameFirst = i % 2 == 0;
      const double first = timeProcess(gameFirst ? game : bare);
      const double second = timeProcess(gameFirst ? bare : game);
      const double g = gameFirst ? first : second, b = gameFirst ? second : first;
      if (g < 0 || b < 0) continue;
      games.push_back(g);
      bares.push_back(b);
      ratios.push_back(g / b);
    }
  }
  if (cacheBefore)
    setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
  std::filesystem::remove_all(own);
  if (ratios.empty()) return;
  state.counters["game_ms"] = median(games) * 1000.0;
  state.counters["bare_ms"] = median(bares) * 1000.0;
  // The figure: the median launch of each, over the same stretch of the machine's load.
  state.counters["ratio"] = median(games) / median(bares);
  // How single pairs spread: a loaded machine slows one launch more than the other.
  state.counters["pair_ratio_median"] = median(ratios);
  state.counters["pair_ratio_q1"] = quantile(ratios, 0.25);
  state.counters["pair_ratio_q3"] = quantile(ratios, 0.75);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
