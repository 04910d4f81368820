#include "vehicle/VehicleLinks.h"

#include "lighting/LightSettings.h"
#include "track/Spawner.h"

namespace vehiclelinks {

// Without a spawner (the gallery, tests of the car alone) there is no tutorial.
bool isTutorial(sb::World&) { return Spawner::instance && Spawner::instance->isTutorial; }

// Without the lighting (the gallery, tests of the car alone) it is never night.
bool nightMode(sb::World&) {
  return LightSettings::instance && LightSettings::instance->night_mode;
}

}  // namespace vehiclelinks
