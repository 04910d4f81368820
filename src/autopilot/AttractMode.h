#pragma once

#include <memory>
#include <optional>

#include "autopilot/DriverBot.h"
#include "platform/core/WorldSystem.h"
#include "platform/store/Store.h"

// The start screen left alone plays itself: after kIdleSeconds with no press, the driver bot
// drives a demonstration run under a "DEMO" banner, on a scratch copy of the store, so nothing
// it does (coins, achievements, totals, a high score) is kept. A fallen demonstration is
// followed by another. Any press of the player's ends it and brings back the real start screen
// with the real values. Scripted, replayed, autopiloted and headless runs never have one.
class AttractMode : public sb::WorldSystem {
 public:
  static constexpr double kIdleSeconds = 20.0;
  static constexpr double kSecondsAfterFall = 4.0;  // the game-over panel, then the next one

  ~AttractMode() override;
  bool playing() const { return bot_.has_value(); }

  void beginFrame(sb::World& world) override;
  void sceneBuilding(sb::World& world) override;
  void render(sb::World& world) override;

 private:
  bool onStartScreen(sb::World& world) const;
  void startDemo(sb::World& world);

  double idle_ = 0.0;    // unscaled seconds on the start screen without a press
  double fallen_ = 0.0;  // unscaled seconds the demonstration has been over
  bool starting_ = false, ending_ = false;
  std::optional<DriverBot> bot_;
  std::unique_ptr<sb::Store> real_;  // the player's, while a demonstration plays
};
