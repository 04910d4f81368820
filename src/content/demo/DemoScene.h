#pragma once

#include "platform/core/World.h"

namespace content::demo {

// The viewer: a lit road piece, a car, a button for touch and keyboard, text, an animation and
// a sound, so each engine backend is seen working on its own.
inline constexpr int kDemoScene = 100;

void registerDemoScene(sb::World& world);
void buildDemoScene(sb::World& world);

}  // namespace content::demo
