#pragma once

#include "platform/core/World.h"

// The spawner's calls into the car spawner. It forwards to that component's singleton slot once
// it exists (TrackLinks.cpp says whether it does yet).
namespace tracklinks {
void carTutorialMode(sb::World& world);
}  // namespace tracklinks
