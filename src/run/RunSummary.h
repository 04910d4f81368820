#pragma once

#include <cstdint>
#include <string>

#include "platform/core/World.h"

// What a headless run reports when it ends.
struct RunSummary {
  std::uint64_t seed = 0;
  std::uint64_t frames = 0;
  std::string phase = "Ready";
  int score = 0;
  int highScore = 0;
  int coins = 0;
  int driftPoints = 0;
  int level = 0;
  int platformsPassed = 0;

  std::string line() const;
};

RunSummary collectRunSummary(sb::World& world);
