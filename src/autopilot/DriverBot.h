#pragma once

#include <string>
#include <vector>

#include "autopilot/InputScript.h"
#include "platform/core/WorldSystem.h"

// Drives the run through the pedals as a player would: taps to start, holds the gas, and steers
// toward the middle of the road it sees a few metres ahead. What it presses is kept as an input
// script, so a bot run can be replayed exactly with --input. It drives normal runs: the tutorial
// run's gated pedals and freezes are not for it.
class DriverBot : public sb::WorldSystem {
 public:
  void beginFrame(sb::World& world) override;
  const std::vector<InputEvent>& actions() const { return actions_; }
  std::string script() const;

 private:
  void act(sb::World& world, InputEvent::Kind kind, const std::string& control = {});
  int steerWanted(sb::World& world) const;

  std::vector<InputEvent> actions_;
  bool tapped_ = false;
  bool gas_ = false;
  int steering_ = 0;  // -1 left, 0 none, +1 right
};
