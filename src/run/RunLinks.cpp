#include "run/RunLinks.h"

#include "run/ScoreManager.h"

namespace runlinks {

// Not built yet: UIScript (HUD and game over).
void hudGameStart(sb::World&) {}
void hudGameOver(sb::World&) {}
void hideInGameScore(sb::World&) {}

void stopScore(sb::World&) {
  if (ScoreManager::instance) ScoreManager::instance->StopScore();
}

// Not built yet: EngineSounds.
void playEngineSound(sb::World&, const std::shared_ptr<const sb::AudioClip>&) {}
void stopEngineSound(sb::World&) {}

}  // namespace runlinks
