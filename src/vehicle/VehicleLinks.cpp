#include "vehicle/VehicleLinks.h"

namespace vehiclelinks {

// Not built yet: Spawner (the track spawner's tutorial flag).
bool isTutorial(sb::World&) { return false; }

// Not built yet: LightSettings (night lighting).
bool nightMode(sb::World&) { return false; }

}  // namespace vehiclelinks
