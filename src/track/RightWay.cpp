/*
 * Each trigger entry asks the current spawner for SpawnRight; without a spawner nothing happens.
 */
#include "track/RightWay.h"

#include "track/Spawner.h"

void RightWay::onTriggerEnter(sb::GameObject&) {
  if (Spawner::instance) Spawner::instance->SpawnRight();
}
