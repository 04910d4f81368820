#include "autopilot/ReplayPlayer.h"

#include <algorithm>

#include "autopilot/AttractMode.h"
#include "autopilot/Banner.h"
#include "autopilot/RunRecorder.h"
#include "content/Scenes.h"
#include "platform/app/AppServices.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"

namespace {

// Buttons that take the game away from the game-over panel: a replay in the game shows the
// run, and quitting or opening the gallery is not the replay's to do.
bool leavesTheRun(const InputEvent& e) {
  return e.kind == InputEvent::Kind::Click && (e.control == "retry" || e.control == "cars" ||
                                               e.control == "gallery" || e.control == "quit");
}

}  // namespace

ReplayPlayer::~ReplayPlayer() {
  if (real_) real_->commitNow();
}

void ReplayPlayer::play(Replay replay) { pending_ = std::move(replay); }

void ReplayPlayer::playLastRun(sb::World& world) {
  auto* recorder = world.system<RunRecorder>();
  // A demonstration's panel is not the player's: the press that reached it ends the
  // demonstration instead.
  const auto* attract = world.system<AttractMode>();
  if (!recorder || playing() || (attract && attract->playing())) return;
  // The run on screen is the one to replay; the recorder keeps it when its scene goes.
  wantsLastRun_ = true;
  world.loadScene(content::kRunScene);
}

void ReplayPlayer::sceneBuilding(sb::World& world) {
  if (playing() && !closesAfter_) stop(world);
  if (wantsLastRun_) {
    wantsLastRun_ = false;
    auto* recorder = world.system<RunRecorder>();
    if (recorder && recorder->lastRun()) pending_ = *recorder->lastRun();
  }
  if (pending_ && world.sceneIndex() == content::kRunScene) {
    Replay replay = std::move(*pending_);
    pending_.reset();
    start(world, std::move(replay));
  }
}

void ReplayPlayer::start(sb::World& world, Replay replay) {
  if (!closesAfter_) {
    replay.events.erase(std::remove_if(replay.events.begin(), replay.events.end(), leavesTheRun),
                        replay.events.end());
    if (auto* recorder = world.system<RunRecorder>()) recorder->discard();
  }
  world.store().commitNow();
  std::unique_ptr<sb::Store> previous =
      world.swapStore(std::make_unique<sb::MemoryStore>(std::move(replay.store)));
  if (!real_) real_ = std::move(previous);
  world.random().restore(replay.seed, replay.random);
  world.restoreClock(replay.clock, replay.accumulator);
  framesLeft_ = replay.frames;
  InputScript script;
  script.events = std::move(replay.events);
  input_.emplace(std::move(script));
}

void ReplayPlayer::stop(sb::World& world) {
  input_.reset();
  stopping_ = false;
  if (real_) world.swapStore(std::move(real_));
}

void ReplayPlayer::beginFrame(sb::World& world) {
  if (!playing() || stopping_) return;
  if (!closesAfter_ && world.input().playerPressed()) framesLeft_ = 0;
  if (framesLeft_ > 0) {
    input_->beginFrame(world);
    --framesLeft_;
  }
  if (framesLeft_ > 0) return;
  if (closesAfter_) {
    if (auto* services = world.system<sb::AppServices>()) services->quit();
    return;
  }
  // Back to the player's own start screen; the store comes back as it is built.
  stopping_ = true;
  world.loadScene(content::kRunScene);
}

void ReplayPlayer::render(sb::World& world) {
  if (playing()) drawBanner(world, "REPLAY");
}
