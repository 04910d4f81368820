/*
 * Takes a snapshot of the world on request and formats it as text or JSON. The collector reads the
 * store first and then lets live singletons replace or add to those values, so a scene that lacks
 * one still reports the stored number or the field's default. The phase has to be settled before
 * the balances, because it decides which source they come from. Nothing in the world is changed.
 */
#include "run/RunSummary.h"

#include <cstdio>

#include "economy/PersistentKeys.h"
#include "platform/physics/RigidBody.h"
#include "run/GameScript.h"
#include "run/ScoreManager.h"
#include "run/TriggerChecker.h"
#include "vehicle/CarSelect.h"
#include "vehicle/DriftController.h"

namespace {
std::string number(float v) {
  // Holds 31 characters and the terminator; snprintf cuts longer text rather than overrunning. 1.5
  // becomes "1.5000".
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}
}  // namespace

std::string RunSummary::line() const {
  return "seed=" + std::to_string(seed) + " frames=" + std::to_string(frames) + " phase=" + phase +
         " score=" + std::to_string(score) + " high_score=" + std::to_string(highScore) +
         " coins=" + std::to_string(coins) + " drift_points=" + std::to_string(driftPoints) +
         " level=" + std::to_string(level) + " platforms_passed=" + std::to_string(platformsPassed);
}

std::string RunSummary::json() const {
  // The phase goes in without escaping, which holds as long as it is a plain word such as the
  // three the collector sets.
  return "{\"seed\": " + std::to_string(seed) + ", \"frames\": " + std::to_string(frames) +
         ", \"phase\": \"" + phase + "\", \"score\": " + std::to_string(score) +
         ", \"high_score\": " + std::to_string(highScore) + ", \"coins\": " + std::to_string(coins) +
         ", \"drift_points\": " + std::to_string(driftPoints) + ", \"level\": " +
         std::to_string(level) + ", \"platforms_passed\": " + std::to_string(platformsPassed) +
         ", \"road_pieces\": " + std::to_string(roadPieces) + ", \"live_objects\": " +
         std::to_string(liveObjects) + ", \"car_position\": [" + number(carPosition.x) + ", " +
         number(carPosition.y) + ", " + number(carPosition.z) + "], \"car_squared_speed\": " +
         number(carSquaredSpeed) + "}";
}

RunSummary collectRunSummary(sb::World& world) {
  RunSummary s;
  s.seed = world.random().seed();
  s.frames = world.time().frameCount;
  s.liveObjects = world.liveObjectCount();
  const sb::Store& store = world.store();
  s.highScore = store.getInt(keys::highScore);
  s.coins = store.getInt(keys::Paracik);
  s.driftPoints = store.getInt(keys::Driftcik);
  if (GameScript::instance) {
    const GameScript& run = *GameScript::instance;
    // The end is tested first, so a finished run reads "Over" whatever gameStart says; "Ready"
    // means neither flag is set.
    s.phase = run.gameOver ? "Over" : run.gameStart ? "Running" : "Ready";
    s.level = run.LevelCount;
  }
  // During a run the balances live in the score keeper and the drift counter; they are stored at
  // game over.
  if (ScoreManager::instance && s.phase == "Running") s.coins = ScoreManager::instance->coin_score;
  if (DriftController::instance && s.phase == "Running")
    s.driftPoints = DriftController::instance->total_driftScore;
  // Both fields read the same counter, as each platform passed is worth one point.
  if (ScoreManager::instance) {
    s.score = ScoreManager::instance->score;
    s.platformsPassed = ScoreManager::instance->score;
  }
  // Road pieces are recognised by their TriggerChecker; a volume with a LateTriggerChecker is not
  // counted.
  world.forEachComponent([&](sb::Component& c) {
    if (dynamic_cast<TriggerChecker*>(&c)) ++s.roadPieces;
  });
  if (CarSelect::instance) {
    const CarSelect& cars = *CarSelect::instance;
    if (const auto& car = cars.CarArray[cars.selected_car]) {
      s.carPosition = car->transform().position();
      if (auto* body = car->getComponent<sb::RigidBody>()) {
        const sb::Vec3 v = body->velocity();
        // The dot product avoids a square root: a velocity of (3, 0, 4) reports 25, not 5.
        s.carSquaredSpeed = glm::dot(v, v);
      }
    }
  }
  return s;
}
