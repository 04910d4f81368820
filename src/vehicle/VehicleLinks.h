#pragma once

#include "platform/core/World.h"

// The vehicle components' reads of components in other subsystems. Each is one line reading
// that component's singleton slot; in a scene without that component it answers as the game
// does without it (VehicleLinks.cpp says what).
namespace vehiclelinks {
bool isTutorial(sb::World& world);  // Spawner.isTutorial
bool nightMode(sb::World& world);   // LightSettings.night_mode
}  // namespace vehiclelinks
