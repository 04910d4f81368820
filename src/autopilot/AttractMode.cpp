/*
 * Lets the driver bot play on a scratch store and gives the player's store back afterwards.
 * beginFrame counts the waiting time, asks for a scene load and raises starting_ or ending_;
 * sceneBuilding then swaps the stores and makes or drops the bot. The running scene therefore
 * keeps its store until the next one is built. A bot present means a demonstration is playing, and
 * real_ holds the player's store for that time.
 */
#include "autopilot/AttractMode.h"

#include "autopilot/Banner.h"
#include "autopilot/ReplayPlayer.h"
#include "autopilot/RunRecorder.h"
#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "run/GameScript.h"

AttractMode::~AttractMode() {
  // Destroyed during a demonstration, this object still owns the player's store, so it is
  // committed here.
  if (real_) real_->commitNow();
}

bool AttractMode::onStartScreen(sb::World& world) const {
  const auto* replays = world.system<ReplayPlayer>();
  return world.sceneIndex() == content::kRunScene && GameScript::instance &&
         !GameScript::instance->gameStart && !GameScript::instance->gameOver &&
         !(replays && replays->playing());
}

void AttractMode::startDemo(sb::World& world) {
  starting_ = true;
  world.loadScene(content::kRunScene);
}

void AttractMode::beginFrame(sb::World& world) {
  const sb::Input& input = world.input();
  const bool pressed = input.playerPressed() || !input.pointerEvents().empty();
  const double dt = world.time().unscaledDeltaTime;
  // While a requested load is pending, neither the timers nor another press may ask for a second
  // one.
  if (starting_ || ending_) return;
  if (!playing()) {
    idle_ = pressed || !onStartScreen(world) ? 0.0 : idle_ + dt;
    if (idle_ >= kIdleSeconds) startDemo(world);
    return;
  }
  if (input.playerPressed()) {
    ending_ = true;
    world.loadScene(content::kRunScene);
    return;
  }
  bot_->beginFrame(world);
  fallen_ = GameScript::instance && GameScript::instance->gameOver ? fallen_ + dt : 0.0;
  if (fallen_ >= kSecondsAfterFall) startDemo(world);
}

void AttractMode::sceneBuilding(sb::World& world) {
  if (ending_) {
    ending_ = false;
    bot_.reset();
    // The scratch copy that swapStore returns is dropped, and with it whatever the demonstration
    // earned.
    if (real_) world.swapStore(std::move(real_));
    idle_ = 0.0;
    return;
  }
  if (!starting_) return;
  starting_ = false;
  fallen_ = 0.0;
  // A fresh copy each time, of the player's values as they are: the demonstration drives the
  // player's car, on the endless road rather than the tutorial.
  auto copy = std::make_unique<sb::MemoryStore>((real_ ? *real_ : world.store()).values());
  copy->setInt(keys::Tutorial, 2);
  if (!real_) world.store().commitNow();
  std::unique_ptr<sb::Store> previous = world.swapStore(std::move(copy));
  // When one demonstration follows another, previous is the last scratch copy and must not replace
  // the player's store.
  if (!real_) real_ = std::move(previous);
  bot_.emplace();
  if (auto* recorder = world.system<RunRecorder>()) recorder->discard();
}

void AttractMode::render(sb::World& world) {
  if (playing()) drawBanner(world, "DEMO");
}
