#pragma once

#include "platform/core/World.h"

namespace content {

// The void under scene 0's road: a sea of low-poly clouds far below, islands with trees and
// floating rocks among them, kept round the main camera by a SceneryDrift. No colliders: it is
// only ever seen, and drawn in a handful of instanced calls that cast no shadows.
void buildScenery(sb::World& world);

}  // namespace content
