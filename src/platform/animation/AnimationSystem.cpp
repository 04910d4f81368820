/*
 * Advances the shown animators after each update. They are gathered as Refs first, because
 * evaluating one may hide or destroy another, so each is checked again just before its turn.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace sb {

void AnimationSystem::afterUpdate(World& world) {
  animators_.clear();
  for (Animator& animator : world.shown<Animator>()) animators_.emplace_back(animator);
  const Time& time = world.time();
  for (const Ref<Animator>& ref : animators_) {
    Animator* animator = ref.get();
    if (!animator || !animator->started() || !animator->isActiveAndEnabled()) continue;
    animator->evaluate(animator->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
}

}  // namespace sb
