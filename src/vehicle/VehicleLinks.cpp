#include "vehicle/VehicleLinks.h"

#include "track/Spawner.h"

namespace vehiclelinks {

// Without a spawner (the gallery, tests of the car alone) there is no tutorial.
bool isTutorial(sb::World&) { return Spawner::instance && Spawner::instance->isTutorial; }

// Not built yet: LightSettings (night lighting).
bool nightMode(sb::World&) { return false; }

}  // namespace vehiclelinks
