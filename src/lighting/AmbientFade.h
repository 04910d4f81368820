#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

// What the two lighting components share: the scene's ambient light (the renderer's), the fade
// of it between the day and the night grey, and the animation states they play.
namespace lighting {

// Black in a world without a renderer.
sb::Vec4 sceneAmbient(const sb::World& world);
void setSceneAmbient(sb::World& world, const sb::Vec4& colour);

// One frame of a fade from `from` to `to`: the ambient takes the blend at `tparam` (held to
// 0..1 for the blend), `tparam` moves on by `rate` per second of `deltaTime` until it reaches 1,
// and `flag` is cleared once the ambient is the end colour. `tparam` is never set back, so a
// second fade of the same component ends in its first frame.
void fadeStep(sb::World& world, const sb::Vec4& from, const sb::Vec4& to, float rate,
              float deltaTime, float& tparam, bool& flag);

// Plays `state` on the object's animator that has it; a reference the scene left empty plays
// nothing.
void play(sb::GameObject* object, const char* state);

}  // namespace lighting
