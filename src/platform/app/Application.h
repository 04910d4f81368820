#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/LocalAdvertService.h"
#include "platform/core/World.h"

namespace sb {

class SdlInput;
struct WindowSignals;

struct AppOptions {
  bool headless = false;
  std::uint64_t seed = 1;
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  std::string storePath;  // empty: the platform's data folder
  bool memoryStore = false;  // no file at all: a replay plays on the values its file carries
  float headlessFrameTime = 1.0f / 60.0f;
  // A window that steps the headless frame time, paced to the clock: a scripted or replayed run
  // then plays the same frames on screen as it does headless.
  bool fixedStep = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  std::string screenshotPath;  // the last frame, as PNG; needs a window
  AdvertOutcome adverts = AdvertOutcome::Watch;
};

// Owns the world and the backends chosen at start, and runs the main loop.
class Application {
 public:
  // Throws std::runtime_error when the window or its GL context cannot be had.
  explicit Application(AppOptions options);
  ~Application();

  World& world() { return *world_; }
  const AppOptions& options() const { return options_; }
  // Runs frames until the frame or time budget is spent or the player quits (the window closes,
  // or the game asks AppServices to quit); returns an exit code.
  int run();
  // Ends the process with `code` once the run's output is written: the store has had its final
  // commit, so only the sound device is closed, and the world is not taken apart object by
  // object to give back memory the system takes back at once.
  [[noreturn]] void exitWithoutTeardown(int code);

  // What the window said: losing focus or going to the background holds the game (one frame of
  // no time that sees Input::focusLost, then no frames, sound held, the store saved); focus
  // coming back lets it go on. Returns true to quit.
  bool handle(const WindowSignals& signals);
  bool focused() const { return focused_; }

 private:
  int runHeadless();
  int runWindowed();
  void setFocus(bool focused);
  int exitCode() const;

  AppOptions options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SdlInput> events_;
  bool focused_ = true;
};

// The per-user data folder's store file.
std::string defaultStorePath();

}  // namespace sb
