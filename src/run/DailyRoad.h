#pragma once

#include <cstdint>

#include "platform/core/WorldSystem.h"

namespace sb {
class World;
}

// The road of the day: one seed for every player on a calendar day (by UTC, so that it is the
// same road everywhere at once), with a best score of its own that a new day starts afresh.
struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  // As one number, 20261224, the form the store keeps it in.
  std::int32_t number() const { return year * 10000 + month * 100 + day; }
};

CivilDate todayUtc();
std::uint64_t dailySeed(const CivilDate& date);

// Present in a world while it plays the daily road.
class DailyRoad : public sb::WorldSystem {
 public:
  explicit DailyRoad(CivilDate day) : date(day) {}
  CivilDate date;

  static DailyRoad* of(sb::World& world);
  // Switches a world to the daily road: its seed from now on, and scene 0 loaded anew.
  static void start(sb::World& world);

  // Every load starts the day's draws afresh, so a retry lays the same road as the first run.
  // Before the objects go, so whatever records a run's random state at the build sees this one.
  void beforeSceneLoad(sb::World& world) override;
};

namespace dailyroad {
// The best score the run is measured against: the day's on the daily road, else the high score.
std::int32_t best(sb::World& world);
// Stores a run's score as the best it is measured against, when it beats it.
void storeBest(sb::World& world, std::int32_t score);
}  // namespace dailyroad
