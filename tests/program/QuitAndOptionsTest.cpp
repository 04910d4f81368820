// Quitting keeps what a run picked up; option values that cannot be meant are refused in one line.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "autopilot/DriverBot.h"
#include "content/Scenes.h"
#include "harness/RunProgram.h"
#include "platform/app/Application.h"
#include "platform/store/StoreFiles.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "vehicle/DriftController.h"

namespace {

namespace fs = std::filesystem;
using sbtest::query;
using sbtest::runProgram;
using sbtest::TempDir;

// A save whose tutorial is done, so the built-in driver plays the endless road.
std::string savePastTheTutorial(const TempDir& dir) {
  const std::string file = dir.file();
  sbtest::write(file,
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                "INSERT INTO prefs VALUES('Tutorial', 2), ('Paracik', 40);");
  return file;
}

std::string stored(const std::string& file, const char* key) {
  std::string value = query(file, std::string("SELECT value FROM prefs WHERE key = '") + key + "'");
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string field(const std::string& summary, const char* name) {
  std::smatch m;
  const std::regex pattern(std::string("\\b") + name + "=(\\S+)");
  return std::regex_search(summary, m, pattern) ? m[1].str() : "?";
}

TEST(Options, ValuesThatCannotBeMeantGetOneLineAndExitTwoAndTouchNoSave) {
  TempDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir.file("folder"));
  const std::string store = " --store " + dir.file();
  const std::string cases[] = {
      "--seconds nan" + store,
      "--seconds inf" + store,
      "--seconds 1e300" + store,
      "--seconds -2" + store,
      "--seconds 0" + store,
      "--frames 18446744073709551616" + store,
      "--seed -1" + store,
      "--seed 18446744073709551616" + store,
      "--store ''",
      "--input ''" + store,
      "--store " + dir.file("folder"),
      "--input " + dir.file("folder") + store,
      "--store " + fifo,
      "--input " + fifo + store,  // would hang a reader
  };
  // Where the player's own save would be.
  const std::string home = "HOME=" + dir.file("home") + " XDG_DATA_HOME=" + dir.file("home");
  for (const std::string& args : cases) {
    const sbtest::ProgramResult r = runProgram("--headless " + args, "timeout 20 env " + home);
    EXPECT_EQ(r.code, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    EXPECT_EQ(r.out.rfind("switchback: --", 0), 0u) << r.out;
  }
  EXPECT_FALSE(fs::exists(dir.file())) << "no save made";
  EXPECT_FALSE(fs::exists(dir.file("home"))) << "the player's own save never touched";
  struct stat info {};
  ASSERT_EQ(stat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(fs::is_empty(dir.file("folder")));
}

TEST(Options, AScreenshotThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  const sbtest::ProgramResult r =
      runProgram("--frames 3 --window 160x120 --store " + dir.file() + " --screenshot " +
                     dir.file("missing") + "/shot.png",
                 "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null");
  if (r.out.find("window") != std::string::npos && r.code == 1 &&
      r.out.find("screenshot") == std::string::npos)
    GTEST_SKIP() << "no window here: " << r.out;
  EXPECT_NE(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("cannot write the screenshot"), std::string::npos) << r.out;
}

// SIGTERM at some moment of a headless run: whenever it lands mid-run with coins picked up, the
// save holds what the run's game over would have stored.
TEST(QuitMidRun, SigtermStoresTheRunsCoinsDriftPointsAndTotal) {
  bool caughtMidRun = false;
  // A headless run goes fast, from its first coins to its end in a few tenths of a second, and
  // how long the program takes to get there depends on the machine and the build: the delay
  // doubles until a kill lands too late, then halves the gap between too early and too late.
  int early = 0, late = -1;
  for (int attempt = 0, delayMs = 20; attempt < 30 && !caughtMidRun; ++attempt) {
    TempDir dir;
    const std::string save = savePastTheTutorial(dir);
    const std::string out = dir.file("out.txt");
    const pid_t child = fork();
    if (child == 0) {
      const std::string command = std::string("exec ") + SWITCHBACK_BINARY +
                                  " --headless --autopilot --seconds 100000 --store " + save +
                                  " > " + out + " 2>&1";
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string summary = text.str();
    const std::string phase = field(summary, "phase");
    if (phase != "Running" || field(summary, "coins") == "40") {
      (phase == "Over" ? late : early) = delayMs;
      delayMs = late < 0 ? delayMs * 2 : (early + late) / 2;
      continue;
    }
    caughtMidRun = true;
    ASSERT_TRUE(WIFEXITED(status)) << summary;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << summary;
    EXPECT_EQ(stored(save, "Paracik"), field(summary, "coins")) << summary;
    EXPECT_EQ(stored(save, "Driftcik"), field(summary, "drift_points")) << summary;
    // "total" counts the platforms of every run, from the 300 a first start seeds.
    EXPECT_EQ(stored(save, "total"),
              std::to_string(300 + std::stoi(field(summary, "platforms_passed"))))
        << summary;
  }
  EXPECT_TRUE(caughtMidRun) << "no SIGTERM landed while a run was going with coins picked up";
}

// Closes the window (SDL's quit event, as the window manager sends it) once the run has coins.
struct CloseWhenCoinsPickedUp : sb::WorldSystem {
  std::int32_t startCoins = 40;
  void afterUpdate(sb::World&) override {
    const ScoreManager* score = ScoreManager::instance.get();
    if (!score || score->coin_score <= startCoins || pushed) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pushed = true;
  }
  bool pushed = false;
};

TEST(QuitMidRun, ClosingTheWindowStoresTheRunsCoinsAndTotal) {
  TempDir dir;
  sb::AppOptions options;
  options.storePath = savePastTheTutorial(dir);
  options.windowWidth = 160;
  options.windowHeight = 120;
  options.fixedStep = true;
  options.frames = 20000;  // a bound, should the driver never reach a coin
  std::unique_ptr<sb::Application> app;
  try {
    app = std::make_unique<sb::Application>(options);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "no window here: " << e.what();
  }
  sb::World& world = app->world();
  world.addSystem<DriverBot>();
  auto& closer = world.addSystem<CloseWhenCoinsPickedUp>();
  content::registerScenes(world);
  world.loadSceneNow(content::kRunScene);
  EXPECT_EQ(app->run(), 0);
  ASSERT_TRUE(closer.pushed) << "the driver picked up no coin";
  ASSERT_TRUE(GameScript::instance && GameScript::instance->gameStart &&
              !GameScript::instance->gameOver)
      << "closed mid-run";
  const std::string coins = std::to_string(ScoreManager::instance->coin_score);
  const std::string total = std::to_string(ScoreManager::instance->temp);
  const std::string drift = std::to_string(DriftController::instance->total_driftScore);
  app.reset();
  EXPECT_EQ(stored(options.storePath, "Paracik"), coins);
  EXPECT_EQ(stored(options.storePath, "total"), total);
  EXPECT_EQ(stored(options.storePath, "Driftcik"), drift);
}

}  // namespace
