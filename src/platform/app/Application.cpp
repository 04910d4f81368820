#include "platform/app/Application.h"

#include <SDL.h>

#include <cmath>

#include "platform/app/EngineSystems.h"
#include "platform/store/SqliteStore.h"

namespace sb {

std::string defaultStorePath() {
  char* folder = SDL_GetPrefPath("Laurelite", "Switchback");
  if (!folder) return "switchback.sqlite";
  std::string path = std::string(folder) + "switchback.sqlite";
  SDL_free(folder);
  return path;
}

Application::Application(AppOptions options) : options_(std::move(options)) {
  const std::string path = options_.storePath.empty() ? defaultStorePath() : options_.storePath;
  world_ = std::make_unique<World>(std::make_unique<SqliteStore>(path), options_.seed);
  installEngineSystems(*world_, EngineConfig{options_.headless});
}

Application::~Application() = default;

int Application::run() {
  const float dt = options_.headlessFrameTime;
  std::uint64_t frames = 0;
  if (options_.frames)
    frames = *options_.frames;
  else if (options_.seconds)
    frames = static_cast<std::uint64_t>(std::llround(*options_.seconds / dt));
  else
    frames = static_cast<std::uint64_t>(std::llround(60.0 / dt));
  for (std::uint64_t i = 0; i < frames; ++i) world_->frame(dt);
  world_->store().commit();
  return 0;
}

}  // namespace sb
