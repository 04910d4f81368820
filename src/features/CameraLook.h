#pragma once

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace sb {
class World;
}

// How the camera set pieces reach the camera: the scene object tagged "MainCamera" (the one the
// follow camera moves), and the animation states on it.
namespace cameralook {
inline constexpr std::string_view kTag = "MainCamera";

sb::GameObject* mainCamera(const sb::World& world);
// Plays `state` from its start on the camera's animator that has it. A camera without that
// state is left as it is (a test's bare camera, a scene without the set pieces' looks).
void play(const sb::Ref<sb::GameObject>& camera, std::string_view state);
}  // namespace cameralook
