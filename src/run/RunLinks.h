#pragma once

#include "platform/core/World.h"

// The run flow's calls into components in other folders, and into the advert service that is
// still to come (its call does nothing until it exists).
namespace runlinks {
// The tutorial mutes the engine while it holds the game still and brings it back softly.
void setEngineSoundVolume(sb::World& world, float volume);
void showVideoAdvert(sb::World& world);
}  // namespace runlinks
