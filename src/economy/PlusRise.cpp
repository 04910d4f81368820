/*
 * Schedules its object's destruction at start, then lifts it by frame time until then.
 */
#include "economy/PlusRise.h"

#include "platform/core/World.h"

void PlusRise::onStart() { world().destroy(gameObject(), lifetime); }

void PlusRise::onUpdate() {
  sb::Transform& t = transform();
  t.setPosition(t.position() + sb::Vec3(0.0f, riseSpeed * time().deltaTime, 0.0f));
}
