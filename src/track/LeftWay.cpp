/*
 * Each trigger entry asks the current spawner for SpawnLeft; without a spawner nothing happens.
 */
#include "track/LeftWay.h"

#include "track/Spawner.h"

void LeftWay::onTriggerEnter(sb::GameObject&) {
  if (Spawner::instance) Spawner::instance->SpawnLeft();
}
