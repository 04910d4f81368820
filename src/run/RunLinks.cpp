#include "run/RunLinks.h"

#include "run/ScoreManager.h"
#include "track/Spawner.h"

namespace runlinks {

void stopScore(sb::World&) {
  if (ScoreManager::instance) ScoreManager::instance->StopScore();
}

// Not built yet: EngineSounds.
void playEngineSound(sb::World&, const std::shared_ptr<const sb::AudioClip>&) {}
void stopEngineSound(sb::World&) {}

void disableBlock(sb::World&) {
  if (Spawner::instance) Spawner::instance->DisableBlock();
}
bool isTutorial(sb::World&) { return Spawner::instance && Spawner::instance->isTutorial; }

int runScore(sb::World&) { return ScoreManager::instance ? ScoreManager::instance->score : 0; }
int runCoinPickups(sb::World&) {
  return ScoreManager::instance ? ScoreManager::instance->temp_coin_score : 0;
}

// Not built yet: TutorialPedals.
void tutorialPedalsActivateAll(sb::World&) {}
void tutorialPedalsDeactivateAll(sb::World&) {}

// Not built yet: AddManager.ShowVideoAdd.
void showVideoAdvert(sb::World&) {}

}  // namespace runlinks
