#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

// The run flow's calls into components that are still to come (adverts, engine sound). Each
// does nothing until its component exists, then goes away in favour of the direct call through
// that component's singleton slot.
namespace runlinks {
void playEngineSound(sb::World& world, const std::shared_ptr<const sb::AudioClip>& clip);
void stopEngineSound(sb::World& world);
// The tutorial mutes the engine while it holds the game still and brings it back softly.
void setEngineSoundVolume(sb::World& world, float volume);
void showVideoAdvert(sb::World& world);
}  // namespace runlinks
