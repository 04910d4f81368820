// The switchback program: opens the endless run and plays, or runs headless for scripts and CI.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "content/Scenes.h"
#include "platform/app/Application.h"
#include "run/RunSummary.h"

int main(int argc, char** argv) {
  CLI::App cli{"Switchback, an endless drift game"};
  sb::AppOptions options;
  std::uint64_t frames = 0;
  double seconds = 0.0;
  cli.add_flag("--headless", options.headless, "no window and no sound card; fixed frame time");
  cli.add_option("--seed", options.seed, "seed of every random draw");
  auto* framesOption =
      cli.add_option("--frames", frames, "stop after this many frames")->check(CLI::PositiveNumber);
  auto* secondsOption = cli.add_option("--seconds", seconds, "stop after this much game time")
                            ->check(CLI::PositiveNumber);
  framesOption->excludes(secondsOption);
  cli.add_option("--store", options.storePath, "the save file (default: the user's data folder)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "switchback: %s (see --help)\n", e.what());
    return 2;
  }
  if (framesOption->count()) options.frames = frames;
  if (secondsOption->count()) options.seconds = seconds;
  if (!options.headless) {
    std::fprintf(stderr, "switchback: this build has no window yet; running headless\n");
    options.headless = true;
  }

  sb::Application app(options);
  content::registerScenes(app.world());
  app.world().loadSceneNow(content::kRunScene);
  const int code = app.run();
  if (options.headless) std::printf("%s\n", collectRunSummary(app.world()).line().c_str());
  return code;
}
