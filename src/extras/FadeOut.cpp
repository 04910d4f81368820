/*
 * Each start or reuse schedules DestroyIt by name one second ahead, and late updates move the
 * object until then. The name must match the entry in operations.
 */
#include "extras/FadeOut.h"

#include "platform/core/World.h"

const sb::Operations& FadeOut::operations() const {
  static const sb::Operations ops =
      sb::Operations::of<FadeOut>({{"DestroyIt", &FadeOut::DestroyIt}});
  return ops;
}

void FadeOut::onStart() { invoke("DestroyIt", 1.0f); }

void FadeOut::onReuse() { invoke("DestroyIt", 1.0f); }

void FadeOut::onLateUpdate() {
  sb::Transform& t = transform();
  t.setPosition(t.position() + t.up() * (movementSpeed * time().deltaTime));
}

void FadeOut::DestroyIt() { world().pools().giveBack(gameObject()); }
