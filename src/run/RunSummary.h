#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/World.h"

// What a run reports when it ends: one line for people, one JSON object for scripts.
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
  int roadPieces = 0;
  std::size_t liveObjects = 0;
  sb::Vec3 carPosition{0.0f};
  float carSquaredSpeed = 0.0f;

  std::string line() const;
  std::string json() const;
};

RunSummary collectRunSummary(sb::World& world);
