#pragma once

// Scene 0 as the program builds it, on the in-memory store with the tutorial finished, driven
// by the driver bot: what the run benchmarks measure.

#include <memory>
#include <stdexcept>

#include "audio/BackGroundSound.h"
#include "autopilot/DriverBot.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/app/EngineSystems.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/store/MemoryStore.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"

namespace botrun {

inline constexpr float kFrame = 1.0f / 60.0f;
// Past the bot's tap, the run's start-up (the other panel hides 2 s in) and the first road
// pieces spawned ahead, so what is measured is the steady state of a run.
inline constexpr int kWarmUpFrames = 4 * 60;

inline bool midRun() {
  return GameScript::instance && GameScript::instance->gameStart && !GameScript::instance->gameOver;
}

// A car that passes no piece for this long is stuck, not driving: a driving figure leaves it.
inline constexpr float kStuckSeconds = 15.0f;

// Watches one run's progress; `stuck` says when its car has passed no piece for kStuckSeconds.
class StuckWatch {
 public:
  bool stuck(const sb::World& world) {
    const int passed = ScoreManager::instance ? ScoreManager::instance->score : 0;
    const float now = world.time().time;
    if (&world != world_ || passed != passed_ || now < since_) {
      world_ = &world;
      passed_ = passed;
      since_ = now;
    }
    return now - since_ > kStuckSeconds;
  }

 private:
  const sb::World* world_ = nullptr;
  int passed_ = -1;
  float since_ = 0.0f;
};

// Throws std::runtime_error when the run is not under way after warm-up. `extra` adds systems
// after the bot's, so they see each stage last.
template <class Extra = void (*)(sb::World&)>
std::unique_ptr<sb::World> startRun(
    bool headless, Extra extra = [](sb::World&) {}, float frame = kFrame) {
  auto world = std::make_unique<sb::World>(std::make_unique<sb::MemoryStore>(), 1);
  sb::installEngineSystems(*world, sb::EngineConfig{headless, 1280, 720, true});
  world->addSystem<DriverBot>();
  extra(*world);
  content::registerScenes(*world);
  world->store().setInt(keys::Tutorial, keys::kTutorialFinished);
  // The launch's first frame reloads scene 0 once; start from the scene that reload builds.
  world->loadSceneNow(content::kRunScene);
  if (BackGroundSound::instance && !BackGroundSound::instance->first_time) world->frame(0.0f);
  const int warmUp = static_cast<int>(kWarmUpFrames * kFrame / frame);
  // As the windowed loop plays it: the renderer prepares ahead between frames.
  auto* renderer = world->system<sb::Renderer>();
  for (int i = 0; i < warmUp; ++i) {
    world->frame(frame);
    if (renderer) renderer->prepareAhead(*world);
  }
  if (!midRun()) throw std::runtime_error("the bot's run is not under way after warm-up");
  return world;
}

}  // namespace botrun
