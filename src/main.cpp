// The switchback program: opens the endless run and plays, or runs headless for scripts and CI.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>

#include "autopilot/AttractMode.h"
#include "autopilot/DriverBot.h"
#include "autopilot/InputScript.h"
#include "autopilot/Replay.h"
#include "autopilot/ReplayPlayer.h"
#include "autopilot/RunRecorder.h"
#include "autopilot/ScriptedInput.h"
#include "cli/OptionChecks.h"
#include "content/Scenes.h"
#include "content/cars/Cars.h"
#include "content/demo/DemoScene.h"
#include "content/road/RoadTemplates.h"
#include "extras/FrameRate.h"
#include "platform/app/Application.h"
#include "platform/core/StartupTrace.h"
#include "run/DailyRoad.h"
#include "run/RunSummary.h"
#include "track/StartAt.h"

namespace {

// Returns true only if every byte was accepted and the close succeeded. The stream is buffered, so
// a full disk may show up only in fclose, which is why its result counts too. A file that could
// not be opened skips both calls and is reported the same way.
bool writeFile(const std::string& path, const std::string& text) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (out && std::fclose(out) != 0) written = false;
  if (!written) std::fprintf(stderr, "switchback: cannot write %s\n", path.c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  sb::traceStartup("main");
  CLI::App cli{"Switchback, an endless drift game"};
  sb::AppOptions options;
  std::uint64_t frames = 0;
  double seconds = 0.0;
  cli.add_flag("--headless", options.headless, "no window and no sound card; fixed frame time");
  auto* seedOption = cli.add_option("--seed", options.seed, "seed of every random draw")
                         ->check(checks::unsigned64());
  bool daily = false;
  auto* dailyFlag =
      cli.add_flag("--daily", daily, "play the road of the day, the same for everyone today");
  auto* framesOption = cli.add_option("--frames", frames, "stop after this many frames")
                           ->check(checks::positiveCount());
  auto* secondsOption = cli.add_option("--seconds", seconds, "stop after this much game time")
                            ->check(checks::gameSeconds());
  // Both options set a stopping point, so the parser accepts one or the other.
  framesOption->excludes(secondsOption);
  dailyFlag->excludes(seedOption);
  cli.add_option("--store", options.storePath, "the save file (default: the user's data folder)")
      ->check(checks::storeFile());
  std::string windowSize;
  cli.add_option("--window", windowSize, "window size WIDTHxHEIGHT (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& v) {
            std::smatch m;
            // At most five digits a side pass the pattern, so stoi cannot overflow: 99999x720 gets
            // through here and is turned down by the range check below.
            if (!std::regex_match(v, m, std::regex("([0-9]{1,5})x([0-9]{1,5})")))
              return std::string("--window wants WIDTHxHEIGHT, such as 1280x720");
            const int w = std::stoi(m[1]), h = std::stoi(m[2]);
            if (w < 64 || h < 64 || w > 16384 || h > 16384)
              return std::string("--window sizes go from 64 to 16384 pixels");
            return std::string();
          },
          "WIDTHxHEIGHT"));
  auto* shotOption =
      cli.add_option("--screenshot", options.screenshotPath,
                     "write the last frame to this PNG file")
          ->check(CLI::Validator(
              [](std::string& v) {
                // The length test comes first because substr would throw on a name shorter than
                // four characters; it also refuses a bare ".png", which has no name before the
                // ending.
                return v.size() > 4 && v.substr(v.size() - 4) == ".png"
                           ? std::string()
                           : std::string("--screenshot wants a file name ending in .png");
              },
              "FILE.png"));
  std::string inputPath, summaryPath;
  cli.add_option("--input", inputPath,
                 "play timed actions from FILE (lines like \"1.0 press gas\")")
      ->check(checks::inputFile());
  cli.add_option("--summary-json", summaryPath, "write the run's summary as JSON to FILE");
  bool autopilot = false;
  std::string recordPath;
  cli.add_flag("--autopilot", autopilot, "let the built-in driver tap, hold the gas and steer");
  cli.add_option("--record-input", recordPath,
                 "with --autopilot, write what the driver pressed to FILE, for --input");
  std::string replayPath;
  auto* replayOption =
      cli.add_option("--replay", replayPath, "play a recorded run again exactly, storing nothing")
          ->check(checks::inputFile());
  replayOption->excludes("--input")
      ->excludes("--autopilot")
      ->excludes("--store")
      ->excludes("--daily");
  // Watch has no name here, as it needs a player. The transformer puts the enum value in place of
  // the typed name before it is stored.
  const std::map<std::string, sb::AdvertOutcome> adverts{{"finish", sb::AdvertOutcome::Finish},
                                                         {"skip", sb::AdvertOutcome::Skip},
                                                         {"fail", sb::AdvertOutcome::Fail},
                                                         {"none", sb::AdvertOutcome::None}};
  cli.add_option("--ads", options.adverts, "how every advert ends: finish, skip, fail or none")
      ->transform(CLI::CheckedTransformer(adverts));
  bool fps = false;
  cli.add_flag("--fps", fps, "show the frame-time overlay");
  bool noAttract = false;
  cli.add_flag("--no-attract", noAttract, "never let the start screen play a demonstration run");
  std::string startAt;
  cli.add_option("--start-at", startAt,
                 "lay this set piece right after the opening: jump, loop, xgames, drift or fork")
      ->check([](const std::string& name) {
        // An empty string tells the parser that the value is good. This check is also what lets
        // StartAt::parse be dereferenced without a test when the system is added.
        return StartAt::parse(name) ? std::string() : "unknown set piece " + name;
      });
  bool demo = false;
  cli.add_flag("--demo-scene", demo, "show the engine's viewer scene instead of the game");

  try {
    // Help is reported by an exception that derives from ParseError, so its handler has to come
    // first; otherwise --help would be printed as an error and return 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "switchback: %s (see --help)\n", e.what());
    return 2;
  }
  // The date is read once, so the seed and the DailyRoad system agree even when midnight passes
  // during the launch.
  const CivilDate today = todayUtc();
  if (daily) options.seed = dailySeed(today);
  // The count tells an option that was given from one that was not, so without it the field in
  // options keeps its own default.
  if (framesOption->count()) options.frames = frames;
  if (secondsOption->count()) options.seconds = seconds;
  if (!windowSize.empty()) {
    // The validator has already matched the form, so the x is there: 1280x720 splits at index 4
    // into 1280 and 720.
    const auto x = windowSize.find('x');
    options.windowWidth = std::stoi(windowSize.substr(0, x));
    options.windowHeight = std::stoi(windowSize.substr(x + 1));
  }
  // A bad combination of options or an unreadable input file returns 2, before any window opens; a
  // failure later on returns 1.
  if (options.headless && shotOption->count()) {
    std::fprintf(stderr,
                 "switchback: --screenshot needs a window (SDL_VIDEODRIVER=offscreen draws one "
                 "without a display)\n");
    return 2;
  }

  if (autopilot && !inputPath.empty()) {
    std::fprintf(stderr, "switchback: --autopilot and --input both drive the car; pick one\n");
    return 2;
  }
  // Without the driver there is no bot to ask for a script, and the file would silently never be
  // written.
  if (!recordPath.empty() && !autopilot) {
    std::fprintf(stderr, "switchback: --record-input records the --autopilot driver\n");
    return 2;
  }

  InputScript script;
  if (!inputPath.empty()) {
    // Loaded before the application exists, so a mistake in the script ends the program before a
    // window opens.
    script = InputScript::load(inputPath);
    if (!script) {
      std::fprintf(stderr, "switchback: %s: %s\n", inputPath.c_str(), script.error.c_str());
      return 2;
    }
  }

  Replay replay;
  if (!replayPath.empty()) {
    std::string error;
    replay = Replay::load(replayPath, error);
    // The error text, not the returned value, tells whether the load worked.
    if (!error.empty()) {
      std::fprintf(stderr, "switchback: %s: %s\n", replayPath.c_str(), error.c_str());
      return 2;
    }
    // The recording decides the seed and the advert outcome, so --seed or --ads given beside
    // --replay is overwritten here.
    options.seed = replay.seed;
    // The recorder below is handed the outcome as a plain number and this cast is the way back, so
    // the order of the AdvertOutcome enumerators matters to recordings.
    options.adverts = static_cast<sb::AdvertOutcome>(replay.adverts);
    options.memoryStore = true;
  }

  // Every frame is the headless frame time, paced to the clock, so any run can be replayed.
  options.fixedStep = !demo;
  // The cars' bodies and the road's pieces are built while the window opens.
  content::startBuildingCarBodies();
  road::startBuildingRoadKit();
  try {
    sb::Application app(options);
    if (!inputPath.empty()) app.world().addSystem<ScriptedInput>(std::move(script));
    if (daily) app.world().addSystem<DailyRoad>(today);
    // A replay keeps its day as one number, year, month and day in decimal places: 12340506 splits
    // into 1234, 5 and 6. Zero means the run was not a daily one.
    if (replay.daily)
      app.world().addSystem<DailyRoad>(
          CivilDate{replay.daily / 10000, replay.daily / 100 % 100, replay.daily % 100});
    // Game seconds the program runs, when it stops by itself: what recording them needs is
    // known before the first frame.
    const double runLength = options.seconds ? *options.seconds
                             : options.frames
                                 ? static_cast<double>(*options.frames) * options.headlessFrameTime
                                 : 0.0;
    // Stays null for a replay, the viewer scene and a bent road, and finish is then skipped after
    // the run.
    RunRecorder* recorder = nullptr;
    // A road bent by --start-at is no run to replay.
    if (replayPath.empty() && !demo && startAt.empty()) {
      recorder = &app.world().addSystem<RunRecorder>(app.world(), replayStem(options.storePath),
                                                     static_cast<int>(options.adverts), runLength);
      // This player and the one made for --replay never meet, because this branch needs an empty
      // replay path.
      app.world().addSystem<ReplayPlayer>();
    }
    auto* replayer = replayPath.empty() ? nullptr : &app.world().addSystem<ReplayPlayer>(true);
    // Only a person's game: scripts and replays must find the start screen as they left it.
    if (!options.headless && inputPath.empty() && replayPath.empty() && !autopilot && !noAttract &&
        !demo)
      app.world().addSystem<AttractMode>();
    // Null without --autopilot; the code after the run tests it before asking for the script.
    DriverBot* bot = autopilot ? &app.world().addSystem<DriverBot>(runLength) : nullptr;
    if (fps) app.world().addSystem<ShowFrameRate>();
    // The name passed the option's check, so parse gives a value here.
    if (!startAt.empty()) app.world().addSystem<StartAt>(*StartAt::parse(startAt));
    content::registerScenes(app.world());
    content::demo::registerDemoScene(app.world());
    // The systems are added and the scenes registered before this load, so they are already in the
    // world when the first scene is built.
    app.world().loadSceneNow(demo ? content::demo::kDemoScene : content::kRunScene);
    // From the reload that follows the launch's first build of the run scene.
    if (replayer) replayer->play(std::move(replay));
    sb::traceStartup("scene built");
    const int code = app.run();
    // The viewer scene is no run, so there is nothing to record or sum up.
    if (demo) return code;
    // Closes the recording before the summary is gathered and before the exit below, which does
    // not unwind this block.
    if (recorder) recorder->finish();
    // A failed write returns 1 whatever code the run gave, and the summary is then neither printed
    // nor written.
    if (bot && !recordPath.empty() && !writeFile(recordPath, bot->script())) return 1;
    const RunSummary summary = collectRunSummary(app.world());
    if (options.headless) std::printf("%s\n", summary.line().c_str());
    if (!summaryPath.empty() && !writeFile(summaryPath, summary.json() + "\n")) return 1;
    // The returns above destroy the application on their way out; this path hands over the run's
    // own code instead. Both output files are already closed by writeFile, so anything added that
    // must reach the disk belongs before this call.
    app.exitWithoutTeardown(code);
  } catch (const std::runtime_error& e) {
    // Reached for a runtime_error from building the application, loading the scene or the run
    // itself; the application, if built, has been destroyed by then.
    std::fprintf(stderr, "switchback: %s\n", e.what());
    return 1;
  }
}
