/*
 * Laying more road and booking the removal 7 s ahead happen on every entry, even without a score
 * keeper; only the point and the score line need one.
 */
#include "run/LateTriggerChecker.h"

#include <string>

#include "platform/store/Saturate.h"
#include "run/ScoreLinks.h"
#include "run/ScoreManager.h"
#include "track/Spawner.h"

void LateTriggerChecker::onTriggerEnter(sb::GameObject&) {
  if (Spawner::instance) Spawner::instance->Randomize();
  world().destroy(gameObject(), 7.0f);
  if (!ScoreManager::instance) return;
  ScoreManager& manager = *ScoreManager::instance;
  manager.score = sb::saturatingAdd(manager.score, 1);
  scorelinks::setInGameScore(world(), "Score: " + std::to_string(manager.score));
}
