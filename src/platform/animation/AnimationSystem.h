#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace sb {

class Animator;

// Evaluates every shown Animator after the frame's late updates, so game code that plays a state
// in its update sees the pose drawn in the same frame.
class AnimationSystem : public WorldSystem {
 public:
  void afterUpdate(World& world) override;

 private:
  std::vector<Ref<Animator>> animators_;  // gathered first: showing an object creates components
};

}  // namespace sb
