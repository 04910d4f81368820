// Cold start: the whole `switchback` process, from launch to its first presented frame and
// exit (`--frames 1`, in a window), against the bare SDL2 + GLES program doing the same, run as
// whole processes in alternation so that both see the same machine.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

void BM_ColdStart(benchmark::State& state) {
  constexpr int kRounds = 15;
  const std::filesystem::path folder = programFolder();
  const std::string store = (std::filesystem::temp_directory_path() /
                             ("switchback-start-" + std::to_string(getpid()) + ".sqlite"))
                                .string();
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
    for (int i = 0; i < kRounds; ++i) {
      const double g = timeProcess(game), b = timeProcess(bare);
      if (g < 0 || b < 0) continue;
      games.push_back(g);
      bares.push_back(b);
      ratios.push_back(g / b);
    }
  }
  std::filesystem::remove(store);
  std::filesystem::remove(store + "-wal");
  std::filesystem::remove(store + "-shm");
  if (ratios.empty()) return;
  state.counters["game_ms"] = median(games) * 1000.0;
  state.counters["bare_ms"] = median(bares) * 1000.0;
  state.counters["ratio"] = median(games) / median(bares);
  state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
