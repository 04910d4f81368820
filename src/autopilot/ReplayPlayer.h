#pragma once

#include <memory>
#include <optional>

#include "autopilot/Replay.h"
#include "autopilot/ScriptedInput.h"
#include "platform/core/WorldSystem.h"
#include "platform/store/Store.h"

// Plays a recorded run again, exactly: when the run scene is next built, the world's store is
// set aside for a scratch copy of the values the run started from, and its random draws and
// clock are put back where they were, so every frame and every press falls as it did. Nothing
// the replay does reaches the player's store.
//
// In the game (the game-over panel's Replay) a press of the player's, the run's last frame or
// the run leaving its scene ends it, and the player's store and start screen come back. For
// --replay the program closes after the run's last frame instead.
class ReplayPlayer : public sb::WorldSystem {
 public:
  explicit ReplayPlayer(bool closesAfter = false) : closesAfter_(closesAfter) {}
  ~ReplayPlayer() override;

  // Plays `replay` from the next build of the run scene; the caller loads it.
  void play(Replay replay);
  // Plays the run the recorder last kept, and loads the run scene for it.
  void playLastRun(sb::World& world);
  bool playing() const { return input_.has_value(); }

  void sceneBuilding(sb::World& world) override;
  void beginFrame(sb::World& world) override;
  void render(sb::World& world) override;

 private:
  void start(sb::World& world, Replay replay);
  void stop(sb::World& world);

  bool closesAfter_;
  bool wantsLastRun_ = false;
  bool stopping_ = false;
  std::optional<Replay> pending_;
  std::optional<ScriptedInput> input_;
  std::uint64_t framesLeft_ = 0;
  std::unique_ptr<sb::Store> real_;  // the player's, while a replay plays on its copy
};
