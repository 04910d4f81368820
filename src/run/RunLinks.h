#pragma once

#include "platform/core/World.h"

// The run flow's calls into components in other folders.
namespace runlinks {
// The tutorial mutes the engine while it holds the game still and brings it back softly.
void setEngineSoundVolume(sb::World& world, float volume);
}  // namespace runlinks
