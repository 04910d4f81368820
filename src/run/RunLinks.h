#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

// The run flow's calls into components that are still to come (score manager, spawner, tutorial,
// adverts, engine sound). Each does nothing until its component exists, then becomes a one-line
// call through that component's singleton slot, or goes away in favour of the direct call.
namespace runlinks {
void stopScore(sb::World& world);
void playEngineSound(sb::World& world, const std::shared_ptr<const sb::AudioClip>& clip);
void stopEngineSound(sb::World& world);
void disableBlock(sb::World& world);
bool isTutorial(sb::World& world);
int runScore(sb::World& world);
int runCoinPickups(sb::World& world);
void tutorialPedalsActivateAll(sb::World& world);
void tutorialPedalsDeactivateAll(sb::World& world);
void showVideoAdvert(sb::World& world);
}  // namespace runlinks
