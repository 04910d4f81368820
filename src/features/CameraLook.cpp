#include "features/CameraLook.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace cameralook {

sb::GameObject* mainCamera(const sb::World& world) { return world.findWithTag(kTag); }

void play(const sb::Ref<sb::GameObject>& camera, std::string_view state) {
  if (!camera) return;
  // The camera may carry more than one animator (the lighting's sky states beside the set
  // pieces' looks): the state plays on the one that has it.
  for (const auto& c : camera->components())
    if (auto* animator = dynamic_cast<sb::Animator*>(c.get());
        animator && animator->hasState(state)) {
      animator->play(state);
      return;
    }
}

}  // namespace cameralook
