/*
 * Finds the camera at start and plays the zone's look on each entry.
 */
#include "features/Tokyo.h"

#include "features/CameraLook.h"

void Tokyo::onStart() { camera1 = cameralook::mainCamera(world()); }

void Tokyo::onTriggerEnter(sb::GameObject& /*other*/) { cameralook::play(camera1, "Tokyo"); }
