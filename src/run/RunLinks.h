#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

// The run flow's calls into components that are still to come (tutorial pedals, adverts, engine
// sound). Each does nothing until its component exists, then goes away in favour of the direct
// call through that component's singleton slot.
namespace runlinks {
void playEngineSound(sb::World& world, const std::shared_ptr<const sb::AudioClip>& clip);
void stopEngineSound(sb::World& world);
void tutorialPedalsActivateAll(sb::World& world);
void tutorialPedalsDeactivateAll(sb::World& world);
void showVideoAdvert(sb::World& world);
}  // namespace runlinks
