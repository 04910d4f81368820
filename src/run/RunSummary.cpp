#include "run/RunSummary.h"

#include "economy/PersistentKeys.h"
#include "run/GameScript.h"

std::string RunSummary::line() const {
  return "seed=" + std::to_string(seed) + " frames=" + std::to_string(frames) + " phase=" + phase +
         " score=" + std::to_string(score) + " high_score=" + std::to_string(highScore) +
         " coins=" + std::to_string(coins) + " drift_points=" + std::to_string(driftPoints) +
         " level=" + std::to_string(level) + " platforms_passed=" + std::to_string(platformsPassed);
}

RunSummary collectRunSummary(sb::World& world) {
  RunSummary s;
  s.seed = world.random().seed();
  s.frames = world.time().frameCount;
  const sb::Store& store = world.store();
  // The stored balances until the score manager keeps the run's own counts.
  s.coins = store.getInt(keys::Paracik);
  s.driftPoints = store.getInt(keys::Driftcik);
  s.highScore = store.getInt(keys::highScore);
  if (GameScript::instance) {
    const GameScript& run = *GameScript::instance;
    s.phase = run.gameOver ? "Over" : run.gameStart ? "Running" : "Ready";
    s.level = run.LevelCount;
  }
  return s;
}
