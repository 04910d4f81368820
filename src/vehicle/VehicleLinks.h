#pragma once

#include "platform/core/World.h"

// The vehicle components' reads of components in other subsystems. Each is one line reading
// that component's singleton slot; the ones whose component does not exist yet answer as the
// game does without it (VehicleLinks.cpp says which).
namespace vehiclelinks {
bool isTutorial(sb::World& world);  // Spawner.isTutorial
bool nightMode(sb::World& world);   // LightSettings.night_mode
}  // namespace vehiclelinks
