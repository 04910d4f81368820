// Cold start: the whole `switchback` process, from launch to its first presented frame and
// exit (`--frames 1`, in a window), against the bare SDL2 + GLES program doing the same, run as
// whole processes in alternation so that both see the same machine. Both are timed from their
// launch to their exit (the figure), and to the line each writes to standard error once its
// first frame's swap has returned (the game's start-up trace, the bare program's own), which
// leaves out how each ends: the bare program tears its window down, the game does not. Each pair
// runs the two in the other order from the pair before, so that neither always follows the other's
// exit; both find their caches in a cache home of the bench's own, filled by a first launch of
// each, so that no other program's launches change what they find.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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

constexpr const char* kPresented = "first frame presented";

// Wall seconds from a launch to its line saying the first frame is presented and to its exit;
// negative when the program failed or never said so.
struct Launch {
  double presented = -1.0;
  double ended = -1.0;
};

Launch timeProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  Launch launch;
  auto since = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  std::string said;
  char chunk[4096];
  ssize_t got = 0;
  while (spawned == 0 && (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
    if (launch.presented >= 0.0) continue;
    said.append(chunk, static_cast<std::size_t>(got));
    if (said.find(kPresented) != std::string::npos) launch.presented = since();
  }
  close(pipeEnds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return {};
  launch.ended = since();
  return launch;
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
  setenv("SWITCHBACK_TRACE_STARTUP", "1", 1);
  const std::vector<std::string> game = {
      (folder / "switchback").string(), "--frames", "1", "--window", "1280x720", "--store", store};
  const std::vector<std::string> bare = {(folder / "bare_window").string()};
  std::vector<double> games, bares, ratios, gamesShown, baresShown;
  for (auto _ : state) {
    // The first launch of each makes the caches and the save file that later ones find.
    if (timeProcess(game).ended < 0 || timeProcess(bare).ended < 0) {
      state.SkipWithError("a program failed to start (is there a display or SDL_VIDEODRIVER?)");
      break;
    }
    for (int i = 0; i < kPairs; ++i) {
      const bool gameFirst = i % 2 == 0;
      const Launch first = timeProcess(gameFirst ? game : bare);
      const Launch second = timeProcess(gameFirst ? bare : game);
      const Launch& g = gameFirst ? first : second;
      const Launch& b = gameFirst ? second : first;
      if (g.ended < 0 || b.ended < 0) continue;
      games.push_back(g.ended);
      bares.push_back(b.ended);
      ratios.push_back(g.ended / b.ended);
      if (g.presented < 0 || b.presented < 0) continue;
      gamesShown.push_back(g.presented);
      baresShown.push_back(b.presented);
    }
  }
  unsetenv("SWITCHBACK_TRACE_STARTUP");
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
  if (gamesShown.empty()) return;
  state.counters["game_shown_ms"] = median(gamesShown) * 1000.0;
  state.counters["bare_shown_ms"] = median(baresShown) * 1000.0;
  state.counters["shown_ratio"] = median(gamesShown) / median(baresShown);
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
