#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/World.h"

namespace sb {

struct AppOptions {
  bool headless = false;
  std::uint64_t seed = 1;
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  std::string storePath;  // empty: the platform's data folder
  float headlessFrameTime = 1.0f / 60.0f;
};

// Owns the world and the backends chosen at start, and runs the main loop.
class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();

  World& world() { return *world_; }
  const AppOptions& options() const { return options_; }
  // Runs frames until the frame or time budget is spent or the player quits; returns an exit code.
  int run();

 private:
  AppOptions options_;
  std::unique_ptr<World> world_;
};

// The per-user data folder's store file.
std::string defaultStorePath();

}  // namespace sb
