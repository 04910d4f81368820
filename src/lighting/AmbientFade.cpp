#include "lighting/AmbientFade.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"

namespace lighting {

sb::Vec4 sceneAmbient(const sb::World& world) {
  if (const auto* renderer = world.system<sb::Renderer>())
    return sb::Vec4(renderer->settings.ambientColor, 1.0f);
  return sb::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void setSceneAmbient(sb::World& world, const sb::Vec4& colour) {
  if (auto* renderer = world.system<sb::Renderer>())
    renderer->settings.ambientColor = sb::Vec3(colour);
}

void fadeStep(sb::World& world, const sb::Vec4& from, const sb::Vec4& to, float rate,
              float deltaTime, float& tparam, bool& flag) {
  const float t = std::clamp(tparam, 0.0f, 1.0f);
  // Written as a weighted sum so that t = 1 gives the end colour exactly and the fade can end.
  setSceneAmbient(world, from * (1.0f - t) + to * t);
  if (tparam < 1.0f) tparam += deltaTime * rate;
  if (!world.system<sb::Renderer>() || sb::Vec3(sceneAmbient(world)) == sb::Vec3(to)) flag = false;
}

void play(sb::GameObject* object, const char* state) {
  if (!object) return;
  // The camera carries the set pieces' animator too; the lighting's states have their own, so
  // that a set piece and a fade of the sky play side by side.
  for (const auto& c : object->components())
    if (auto* animator = dynamic_cast<sb::Animator*>(c.get());
        animator && animator->hasState(state)) {
      animator->play(state);
      return;
    }
}

}  // namespace lighting
