#include "run/RunLinks.h"

namespace runlinks {

// Not built yet: ScoreManager.
void stopScore(sb::World&) {}

// Not built yet: EngineSounds.
void playEngineSound(sb::World&, const std::shared_ptr<const sb::AudioClip>&) {}
void stopEngineSound(sb::World&) {}

// Not built yet: Spawner (DisableBlock, isTutorial).
void disableBlock(sb::World&) {}
bool isTutorial(sb::World&) { return false; }

// Not built yet: ScoreManager (score, temp_coin_score).
int runScore(sb::World&) { return 0; }
int runCoinPickups(sb::World&) { return 0; }

// Not built yet: TutorialPedals.
void tutorialPedalsActivateAll(sb::World&) {}
void tutorialPedalsDeactivateAll(sb::World&) {}

// Not built yet: AddManager.ShowVideoAdd.
void showVideoAdvert(sb::World&) {}

}  // namespace runlinks
